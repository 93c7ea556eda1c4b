#include "platform/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Portable::Detail {
namespace {

// Bits of 2/pi after the binary point, enough to reduce the largest float exactly.
constexpr uint32_t kTwoOverPiBits[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599,
                                       0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0};

__extension__ using Uint128 = unsigned __int128;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool IsNaN(float x) { return MagnitudeBits(x) > kInfinityBits; }
bool IsInfinite(float x) { return MagnitudeBits(x) == kInfinityBits; }

// Exact reduction for large, finite arguments: x * 2/pi in fixed point from the bits of 2/pi
// that matter.
Reduced ReduceLarge(float x) {
    const uint32_t bits = MagnitudeBits(x);
    const int exponent = static_cast<int>(bits >> 23) - 150;  // |x| = mantissa * 2^exponent
    const uint64_t mantissa = (bits & 0x7fffffu) | 0x800000u;
    // Bits of 2/pi above index exponent - 1 add whole multiples of four quarter turns: skip them.
    // Indices below 1 lie before the binary point of 2/pi and are zero.
    const int first = exponent - 1;
    Uint128 window = 0;
    for (int i = 0; i < 128; ++i) {
        const int index = first + i - 1;  // 0-based bit index into the table
        const uint32_t bit = index < 0 ? 0u : (kTwoOverPiBits[index / 32] >> (31 - index % 32)) & 1u;
        window = (window << 1) | bit;
    }
    // |x| * 2/pi = mantissa * window * 2^-126 (mod 4), so |x| * 32/pi (mod 64) has six bits of
    // sixty-fourths of a turn at the top, then the fraction.
    const Uint128 product = window * mantissa;
    int sixtyFourths = static_cast<int>(product >> 122);
    Uint128 fraction = product << 6;
    if (fraction >> 127) ++sixtyFourths;  // round to the nearest; the fraction turns negative
    const auto high = static_cast<int64_t>(static_cast<uint64_t>(fraction >> 64));
    const auto low = static_cast<uint64_t>(fraction);
    double u = static_cast<double>(high) * 0x1p-64 + static_cast<double>(low) * 0x1p-128;
    if (SignBit(x)) {
        u = -u;
        sixtyFourths = -sixtyFourths;
    }
    return {u, static_cast<uint32_t>(sixtyFourths)};
}

// ln x for a positive, finite float.
double LogOfFloat(float x) {
    const uint32_t bits = BitsOf(x);
    if (bits >= kSmallestNormalBits) return LogOfNormal(bits);
    return LogOfNormal(BitsOf(x * 0x1p23f)) - 23.0 * kLn2;  // subnormal: scaled up exactly
}

// Whether a finite y is an integer, and whether an odd one.
bool IsInteger(float y) {
    if (std::fabs(y) >= 0x1p23f) return true;
    return static_cast<float>(static_cast<int32_t>(y)) == y;
}
bool IsOddInteger(float y) {
    if (std::fabs(y) >= 0x1p24f || !IsInteger(y)) return false;
    return (static_cast<int32_t>(y) & 1) != 0;
}

}  // namespace

// Below 2^-12, sin x and tan x round to x (keeping its sign) and cos x to 1.
float SinOfRare(float x) {
    if (MagnitudeBits(x) < kTinyAngleBits) return x;
    return IsNaN(x) || IsInfinite(x) ? x - x : SinOfReduced(ReduceLarge(x));
}
float CosOfRare(float x) {
    if (MagnitudeBits(x) < kTinyAngleBits) return 1.0f;
    return IsNaN(x) || IsInfinite(x) ? x - x : CosOfReduced(ReduceLarge(x));
}
float TanOfRare(float x) {
    if (MagnitudeBits(x) < kTinyAngleBits) return x;
    return IsNaN(x) || IsInfinite(x) ? x - x : TanOfReduced(ReduceLarge(x));
}

float AsinOutside(float x) { return IsNaN(x) ? x : kNaN; }

float Atan2OfSpecial(float y, float x) {
    if (IsNaN(x) || IsNaN(y)) return x + y;
    const bool behind = SignBit(x);
    double angle;
    if (y == 0.0f) {
        angle = behind ? kPi : 0.0;
    } else if (IsInfinite(y)) {
        angle = IsInfinite(x) ? (behind ? 3.0 * kQuarterPi : kQuarterPi) : kHalfPi;
    } else if (IsInfinite(x)) {
        angle = behind ? kPi : 0.0;
    } else {  // x is zero
        angle = kHalfPi;
    }
    return WithSign(static_cast<float>(angle), SignBit(y));
}

float ExpOfLarge(float x) {
    if (IsNaN(x)) return x;
    if (x > 0x1.62e42ep6f) return kInfinity;  // beyond the largest float's logarithm
    if (x < -104.0f) return 0.0f;
    return static_cast<float>(ExpOfDouble(x));
}

float LogOfSpecial(float x) {
    if (IsNaN(x)) return x;
    if (x == 0.0f) return -kInfinity;
    if (SignBit(x)) return kNaN;
    if (IsInfinite(x)) return x;
    return static_cast<float>(LogOfFloat(x));
}

float PowOfSpecial(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (IsNaN(x) || IsNaN(y)) return x + y;
    const float ax = std::fabs(x);
    if (IsInfinite(y)) {
        if (ax == 1.0f) return 1.0f;
        return (ax < 1.0f) == (y < 0.0f) ? kInfinity : 0.0f;
    }
    const bool odd = IsOddInteger(y);
    const bool negative = SignBit(x) && odd;
    if (x == 0.0f || IsInfinite(x)) {
        // 0^y and inf^y: zero or infinity, with x's sign for odd integer y.
        const bool large = (x == 0.0f) == (y < 0.0f);
        return WithSign(large ? kInfinity : 0.0f, negative);
    }
    if (SignBit(x) && !IsInteger(y)) return kNaN;
    // y log2 |x| in 128ths; a subnormal |x| is scaled up exactly first.
    const double power = y;
    const double t = BitsOf(ax) >= kSmallestNormalBits
                         ? PowerTimesLog2In128ths(BitsOf(ax), power)
                         : PowerTimesLog2In128ths(BitsOf(ax * 0x1p23f), power) - power * (23.0 * 128.0);
    if (t > 16400.0) return WithSign(kInfinity, negative);  // beyond 2^128
    if (t < -19300.0) return WithSign(0.0f, negative);      // below half the smallest float
    const double magnitude = ExpTwo128ths(t);
    if (magnitude >= 0x1.ffffffp+127) return WithSign(kInfinity, negative);  // rounds up past the largest float
    return WithSign(static_cast<float>(magnitude), negative);
}

}  // namespace Portable::Detail
