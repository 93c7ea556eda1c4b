#pragma once

// The float functions the simulation needs, giving the same bits on every compiler, C library and
// optimisation level. They are built from IEEE basic operations and square roots only, which every
// build rounds the same way, so a race that uses them is the same race on every build.
// Results are within one unit in the last place; NaN, infinities and signed zeros follow C's rules.
// The common ranges are inline here; the rare ones are in PortableMath.cpp.

#include "platform/core/PortableMathKernels.h"

#include <cmath>

namespace Portable {

inline float Sin(float x) {
    if (Detail::MagnitudeBits(x) - Detail::kTinyAngleBits >= Detail::kLargeAngleBits - Detail::kTinyAngleBits)
        return Detail::SinOfRare(x);
    return Detail::SinOfReduced(Detail::ReduceSmall(x));
}

inline float Cos(float x) {
    if (Detail::MagnitudeBits(x) - Detail::kTinyAngleBits >= Detail::kLargeAngleBits - Detail::kTinyAngleBits)
        return Detail::CosOfRare(x);
    return Detail::CosOfReduced(Detail::ReduceSmall(x));
}

inline float Tan(float x) {
    if (Detail::MagnitudeBits(x) - Detail::kTinyAngleBits >= Detail::kLargeAngleBits - Detail::kTinyAngleBits)
        return Detail::TanOfRare(x);
    return Detail::TanOfReduced(Detail::ReduceSmall(x));
}

// Beyond |x| = 1/2, asin x = pi/2 - 2 asin(sqrt((1 - |x|) / 2)), whose argument is exact up to
// the square root's rounding.
inline float Asin(float x) {
    const double d = x;
    const double a = std::fabs(d);
    if (a <= 0.5) return static_cast<float>(d * Detail::AsinOverArgument(d * d));
    if (!(a <= 1.0)) return Detail::AsinOutside(x);
    const double angle = Detail::kHalfPi - Detail::TwiceAsinOfRoot((1.0 - a) * 0.5);
    return Detail::WithSign(static_cast<float>(angle), Detail::SignBit(x));
}

inline float Acos(float x) {
    const double d = x;
    const double a = std::fabs(d);
    if (a <= 0.5) return static_cast<float>(Detail::kHalfPi - d * Detail::AsinOverArgument(d * d));
    if (!(a <= 1.0)) return Detail::AsinOutside(x);
    const double twice = Detail::TwiceAsinOfRoot((1.0 - a) * 0.5);
    return static_cast<float>(d > 0.0 ? twice : Detail::kPi - twice);
}

inline float Atan(float x) {
    if (Detail::MagnitudeBits(x) > Detail::kInfinityBits) return x + x;  // NaN
    const double angle = Detail::AtanOfRatio(std::fabs(static_cast<double>(x)), 1.0);
    return Detail::WithSign(static_cast<float>(angle), Detail::SignBit(x));
}

inline float Atan2(float y, float x) {
    // Both finite and non-zero first.
    if (Detail::MagnitudeBits(y) - 1u >= Detail::kInfinityBits - 1u ||
        Detail::MagnitudeBits(x) - 1u >= Detail::kInfinityBits - 1u)
        return Detail::Atan2OfSpecial(y, x);
    const double towardX = Detail::AtanOfRatio(std::fabs(static_cast<double>(y)), std::fabs(static_cast<double>(x)));
    const double angle = Detail::SignBit(x) ? Detail::kPi - towardX : towardX;
    return Detail::WithSign(static_cast<float>(angle), Detail::SignBit(y));
}

inline float Exp(float x) {
    constexpr uint32_t kEightyEightBits = 0x42b00000u;
    if (Detail::MagnitudeBits(x) >= kEightyEightBits) return Detail::ExpOfLarge(x);
    return static_cast<float>(Detail::ExpOfDouble(x));
}

inline float Log(float x) {
    const uint32_t bits = Detail::BitsOf(x);
    if (bits - Detail::kSmallestNormalBits >= Detail::kInfinityBits - Detail::kSmallestNormalBits)
        return Detail::LogOfSpecial(x);
    return static_cast<float>(Detail::LogOfNormal(bits));
}

// x^y = 2^(y log2 x) in double, for a positive normal x and a finite, non-zero y whose result
// is neither near overflow nor near underflow; the rest follows C's rules out of line.
inline float Pow(float x, float y) {
    const uint32_t xBits = Detail::BitsOf(x);
    if (xBits - Detail::kSmallestNormalBits < Detail::kInfinityBits - Detail::kSmallestNormalBits &&
        Detail::MagnitudeBits(y) - 1u < Detail::kInfinityBits - 1u) {
        const double exponent = Detail::PowerTimesLog2In128ths(xBits, y);
        const double shifted = exponent + Detail::kRounder;
        const auto k = static_cast<int64_t>(Detail::BitsOf(shifted) - Detail::BitsOf(Detail::kRounder));
        if (static_cast<uint64_t>(k + 16000) < 32000u) return static_cast<float>(Detail::ExpTwo128ths(exponent, shifted, k));
    }
    return Detail::PowOfSpecial(x, y);
}

}  // namespace Portable
