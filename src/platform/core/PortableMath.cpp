#include "platform/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Every function works in double and rounds once to float at the end. The polynomials are plain
// Taylor series, cut where their remainder is far below a float's last place; the constants are
// written as hexadecimal doubles so that no compiler rounds them differently. std::sqrt and
// std::fabs appear only because they are exact IEEE operations on every build.

namespace {

constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts of which the first two have 33 bits, so n * part is exact for n < 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// ln 2 with a 32-bit head, so n * head is exact for every float exponent.
constexpr double kLn2Hi = 0x1.62e42ffp-1;
constexpr double kLn2Lo = -0x1.718432a1b0e26p-35;
constexpr double kThirtyTwoOverLn2 = 0x1.71547652b82fep+5;
constexpr double kLn2OverThirtyTwo = 0x1.62e42fefa39efp-6;
// Adding and subtracting this rounds a double below 2^51 to the nearest integer, ties to even.
constexpr double kRounder = 0x1.8p52;

// 2^(j/32) for j = 0..31.
constexpr double kPowersOfTwoInThirtySeconds[] = {
    1.0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0,
    0x1.11301d0125b51p+0, 0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0,
    0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0, 0x1.306fe0a31b715p+0,
    0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0,
    0x1.6247eb03a5585p+0, 0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0,
    0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0, 0x1.8ace5422aa0dbp+0,
    0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0,
    0x1.cb720dcef9069p+0, 0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0,
    0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0,
};

// 64/(64 + j) and ln(1 + j/64) for j = 0..64.
constexpr double kInverseOfSixtyFourths[] = {
    1.0, 0x1.f81f81f81f820p-1, 0x1.f07c1f07c1f08p-1,
    0x1.e9131abf0b767p-1, 0x1.e1e1e1e1e1e1ep-1, 0x1.dae6076b981dbp-1,
    0x1.d41d41d41d41dp-1, 0x1.cd85689039b0bp-1, 0x1.c71c71c71c71cp-1,
    0x1.c0e070381c0e0p-1, 0x1.bacf914c1bad0p-1, 0x1.b4e81b4e81b4fp-1,
    0x1.af286bca1af28p-1, 0x1.a98ef606a63bep-1, 0x1.a41a41a41a41ap-1,
    0x1.9ec8e951033d9p-1, 0x1.999999999999ap-1, 0x1.948b0fcd6e9e0p-1,
    0x1.8f9c18f9c18fap-1, 0x1.8acb90f6bf3aap-1, 0x1.8618618618618p-1,
    0x1.8181818181818p-1, 0x1.7d05f417d05f4p-1, 0x1.78a4c8178a4c8p-1,
    0x1.745d1745d1746p-1, 0x1.702e05c0b8170p-1, 0x1.6c16c16c16c17p-1,
    0x1.6816816816817p-1, 0x1.642c8590b2164p-1, 0x1.6058160581606p-1,
    0x1.5c9882b931057p-1, 0x1.58ed2308158edp-1, 0x1.5555555555555p-1,
    0x1.51d07eae2f815p-1, 0x1.4e5e0a72f0539p-1, 0x1.4afd6a052bf5bp-1,
    0x1.47ae147ae147bp-1, 0x1.446f86562d9fbp-1, 0x1.4141414141414p-1,
    0x1.3e22cbce4a902p-1, 0x1.3b13b13b13b14p-1, 0x1.3813813813814p-1,
    0x1.3521cfb2b78c1p-1, 0x1.323e34a2b10bfp-1, 0x1.2f684bda12f68p-1,
    0x1.2c9fb4d812ca0p-1, 0x1.29e4129e4129ep-1, 0x1.27350b8812735p-1,
    0x1.2492492492492p-1, 0x1.21fb78121fb78p-1, 0x1.1f7047dc11f70p-1,
    0x1.1cf06ada2811dp-1, 0x1.1a7b9611a7b96p-1, 0x1.1811811811812p-1,
    0x1.15b1e5f75270dp-1, 0x1.135c81135c811p-1, 0x1.1111111111111p-1,
    0x1.0ecf56be69c90p-1, 0x1.0c9714fbcda3bp-1, 0x1.0a6810a6810a7p-1,
    0x1.0842108421084p-1, 0x1.0624dd2f1a9fcp-1, 0x1.0410410410410p-1,
    0x1.0204081020408p-1, 0x1.0000000000000p-1,
};
constexpr double kLogOfSixtyFourths[] = {
    0.0, 0x1.fc0a8b0fc03e4p-7, 0x1.f829b0e783300p-6,
    0x1.77458f632dcfcp-5, 0x1.f0a30c01162a6p-5, 0x1.341d7961bd1d1p-4,
    0x1.6f0d28ae56b4cp-4, 0x1.a926d3a4ad563p-4, 0x1.e27076e2af2e6p-4,
    0x1.0d77e7cd08e59p-3, 0x1.29552f81ff523p-3, 0x1.44d2b6ccb7d1ep-3,
    0x1.5ff3070a793d4p-3, 0x1.7ab890210d909p-3, 0x1.9525a9cf456b4p-3,
    0x1.af3c94e80bff3p-3, 0x1.c8ff7c79a9a22p-3, 0x1.e27076e2af2e6p-3,
    0x1.fb9186d5e3e2bp-3, 0x1.0a324e27390e3p-2, 0x1.1675cababa60ep-2,
    0x1.22941fbcf7966p-2, 0x1.2e8e2bae11d31p-2, 0x1.3a64c556945eap-2,
    0x1.4618bc21c5ec2p-2, 0x1.51aad872df82dp-2, 0x1.5d1bdbf5809cap-2,
    0x1.686c81e9b14afp-2, 0x1.739d7f6bbd007p-2, 0x1.7eaf83b82afc3p-2,
    0x1.89a3386c1425bp-2, 0x1.947941c2116fbp-2, 0x1.9f323ecbf984cp-2,
    0x1.a9cec9a9a084ap-2, 0x1.b44f77bcc8f63p-2, 0x1.beb4d9da71b7cp-2,
    0x1.c8ff7c79a9a22p-2, 0x1.d32fe7e00ebd5p-2, 0x1.dd46a04c1c4a1p-2,
    0x1.e744261d68788p-2, 0x1.f128f5faf06edp-2, 0x1.faf588f78f31fp-2,
    0x1.02552a5a5d0ffp-1, 0x1.0723e5c1cdf40p-1, 0x1.0be72e4252a83p-1,
    0x1.109f39e2d4c97p-1, 0x1.154c3d2f4d5eap-1, 0x1.19ee6b467c96fp-1,
    0x1.1e85f5e7040d0p-1, 0x1.23130d7bebf43p-1, 0x1.2795e1289b11bp-1,
    0x1.2c0e9ed448e8cp-1, 0x1.307d7334f10bep-1, 0x1.34e289d9ce1d3p-1,
    0x1.393e0d3562a1ap-1, 0x1.3d9026a7156fbp-1, 0x1.41d8fe84672aep-1,
    0x1.4618bc21c5ec2p-1, 0x1.4a4f85db03ebbp-1, 0x1.4e7d811b75bb1p-1,
    0x1.52a2d265bc5abp-1, 0x1.56bf9d5b3f399p-1, 0x1.5ad404c359f2dp-1,
    0x1.5ee02a9241675p-1, 0x1.62e42fefa39efp-1,
};

// Bits of 2/pi after the binary point, enough to reduce the largest float exactly.
constexpr uint32_t kTwoOverPiBits[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599,
                                       0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0};

// atan(k/8) for k = 0..8.
constexpr double kAtanOfEighths[] = {0.0,
                                     0x1.fd5ba9aac2f6ep-4,
                                     0x1.f5b75f92c80ddp-3,
                                     0x1.6f61941e4def1p-2,
                                     0x1.dac670561bb4fp-2,
                                     0x1.1e00babdefeb4p-1,
                                     0x1.4978fa3269ee1p-1,
                                     0x1.700a7c5784634p-1,
                                     0x1.921fb54442d18p-1};

__extension__ using Uint128 = unsigned __int128;

uint32_t BitsOf(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

uint64_t BitsOf(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double DoubleFromBits(uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

bool IsNaN(float x) { return (BitsOf(x) & 0x7fffffffu) > 0x7f800000u; }
bool IsInfinite(float x) { return (BitsOf(x) & 0x7fffffffu) == 0x7f800000u; }
bool SignBit(float x) { return (BitsOf(x) >> 31) != 0; }

double RoundToInteger(double t) { return (t + kRounder) - kRounder; }

struct Reduced {
    double r;      // the angle less a whole number of quarter turns, |r| <= about pi/4
    int quarters;  // that number, modulo 4
};

// Exact reduction for large arguments: x * 2/pi in fixed point from the bits of 2/pi that matter.
Reduced ReduceLarge(float x) {
    const uint32_t bits = BitsOf(x) & 0x7fffffffu;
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
    // |x| * 2/pi = mantissa * window * 2^-126 (mod 4): two bits of quarter turns, then the fraction.
    const Uint128 product = window * mantissa;
    int quarters = static_cast<int>(product >> 126);
    Uint128 fraction = product << 2;
    if (fraction >> 127) ++quarters;  // round to the nearest quarter turn; the fraction turns negative
    const auto high = static_cast<int64_t>(static_cast<uint64_t>(fraction >> 64));
    const auto low = static_cast<uint64_t>(fraction);
    const double turns = static_cast<double>(high) * 0x1p-64 + static_cast<double>(low) * 0x1p-128;
    double r = turns * kHalfPi;
    if (SignBit(x)) {
        r = -r;
        quarters = -quarters;
    }
    return {r, quarters & 3};
}

Reduced Reduce(float x) {
    const double d = x;
    if (std::fabs(d) <= kQuarterPi) return {d, 0};
    if (std::fabs(d) < 0x1p20) {
        const double n = RoundToInteger(d * kTwoOverPi);
        const double r = ((d - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
        return {r, static_cast<int>(static_cast<int64_t>(n) & 3)};
    }
    return ReduceLarge(x);
}

double SinKernel(double r) {
    const double z = r * r;
    return r + r * z *
                   (-0x1.5555555555555p-3 +
                    z * (0x1.1111111111111p-7 +
                         z * (-0x1.a01a01a01a01ap-13 + z * (0x1.71de3a556c734p-19 + z * -0x1.ae64567f544e4p-26))));
}

double CosKernel(double r) {
    const double z = r * r;
    return 1.0 + z * (-0.5 + z * (0x1.5555555555555p-5 +
                                 z * (-0x1.6c16c16c16c17p-10 +
                                      z * (0x1.a01a01a01a01ap-16 +
                                           z * (-0x1.27e4fb7789f5cp-22 + z * 0x1.1eed8eff8d898p-29)))));
}

// atan(a) for 0 <= a <= 1: from the nearest eighth, atan(a) = atan(c) + atan((a - c) / (1 + a c)).
double AtanOfFraction(double a) {
    const int k = static_cast<int>(a * 8.0 + 0.5);
    const double c = k * 0.125;
    const double u = (a - c) / (1.0 + a * c);
    const double z = u * u;
    const double series =
        u - u * z * (0x1.5555555555555p-2 - z * (0x1.999999999999ap-3 - z * (0x1.2492492492492p-3 - z * 0x1.c71c71c71c71cp-4)));
    return kAtanOfEighths[k] + series;
}

// atan(p / q) for p, q >= 0, not both zero.
double AtanOfRatio(double p, double q) {
    return p <= q ? AtanOfFraction(p / q) : kHalfPi - AtanOfFraction(q / p);
}

// e^t for |t| below about 104, to far better than a float's precision: t = (32 k + j) ln2/32 + r
// with |r| <= ln2/64, e^t = 2^k 2^(j/32) e^r.
double ExpForFloat(double t) {
    const double z = t * kThirtyTwoOverLn2;
    const double n = RoundToInteger(z);
    const double rest = (z - n) * kLn2OverThirtyTwo;
    const auto k = static_cast<int64_t>(n);
    const double scale = DoubleFromBits(BitsOf(kPowersOfTwoInThirtySeconds[k & 31]) +
                                        (static_cast<uint64_t>(k >> 5) << 52));
    const double series =
        1.0 + rest * (1.0 + rest * (0.5 + rest * (0x1.5555555555555p-3 + rest * (0x1.5555555555555p-5 +
                                                                                 rest * 0x1.1111111111111p-7))));
    return scale * series;
}

// ln x for a positive, finite float, to far better than a float's precision: x = 2^e m with
// m = c (1 + z), c the nearest 1 + j/64 and |z| <= 1/128.
double LogOfFloat(float x) {
    uint32_t bits = BitsOf(x);
    int exponent = static_cast<int>(bits >> 23) - 127;
    if ((bits >> 23) == 0) {  // subnormal: scale up exactly
        bits = BitsOf(x * 0x1p23f);
        exponent = static_cast<int>(bits >> 23) - 127 - 23;
    }
    const uint32_t fraction = bits & 0x7fffffu;
    const uint32_t j = (fraction + (1u << 16)) >> 17;
    // m - c is exact: both are 1 plus a fraction of at most 23 bits.
    const double z = static_cast<double>(static_cast<int32_t>(fraction) - static_cast<int32_t>(j << 17)) * 0x1p-23 *
                     kInverseOfSixtyFourths[j];
    const double series =
        z * (1.0 - z * (0.5 - z * (0x1.5555555555555p-2 - z * (0.25 - z * (0x1.999999999999ap-3 - z * 0x1.5555555555555p-3)))));
    const double e = exponent;
    return e * kLn2Hi + (kLogOfSixtyFourths[j] + (e * kLn2Lo + series));
}

float WithSign(float magnitude, bool negative) { return negative ? -magnitude : magnitude; }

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

namespace Portable {

float Sin(float x) {
    if (IsNaN(x) || IsInfinite(x)) return x - x;
    if (std::fabs(x) < 0x1p-12f) return x;
    const Reduced a = Reduce(x);
    switch (a.quarters) {
        case 0: return static_cast<float>(SinKernel(a.r));
        case 1: return static_cast<float>(CosKernel(a.r));
        case 2: return static_cast<float>(-SinKernel(a.r));
        default: return static_cast<float>(-CosKernel(a.r));
    }
}

float Cos(float x) {
    if (IsNaN(x) || IsInfinite(x)) return x - x;
    if (std::fabs(x) < 0x1p-12f) return 1.0f;
    const Reduced a = Reduce(x);
    switch (a.quarters) {
        case 0: return static_cast<float>(CosKernel(a.r));
        case 1: return static_cast<float>(-SinKernel(a.r));
        case 2: return static_cast<float>(-CosKernel(a.r));
        default: return static_cast<float>(SinKernel(a.r));
    }
}

float Tan(float x) {
    if (IsNaN(x) || IsInfinite(x)) return x - x;
    if (std::fabs(x) < 0x1p-12f) return x;
    const Reduced a = Reduce(x);
    const double s = SinKernel(a.r);
    const double c = CosKernel(a.r);
    return static_cast<float>((a.quarters & 1) ? -c / s : s / c);
}

float Atan(float x) {
    if (IsNaN(x)) return x;
    const double a = std::fabs(static_cast<double>(x));
    const double angle = a <= 1.0 ? AtanOfFraction(a) : kHalfPi - AtanOfFraction(1.0 / a);
    return WithSign(static_cast<float>(angle), SignBit(x));
}

float Atan2(float y, float x) {
    if (IsNaN(x) || IsNaN(y)) return x + y;
    const bool below = SignBit(y);
    const bool behind = SignBit(x);
    const double p = std::fabs(static_cast<double>(y));
    const double q = std::fabs(static_cast<double>(x));
    double angle;
    if (p == 0.0) {
        angle = behind ? kPi : 0.0;
    } else if (IsInfinite(y)) {
        angle = IsInfinite(x) ? (behind ? 3.0 * kQuarterPi : kQuarterPi) : kHalfPi;
    } else if (IsInfinite(x)) {
        angle = behind ? kPi : 0.0;
    } else if (q == 0.0) {
        angle = kHalfPi;
    } else {
        const double towardX = AtanOfRatio(p, q);
        angle = behind ? kPi - towardX : towardX;
    }
    return WithSign(static_cast<float>(angle), below);
}

float Asin(float x) {
    if (IsNaN(x)) return x;
    const double a = std::fabs(static_cast<double>(x));
    if (a > 1.0) return std::numeric_limits<float>::quiet_NaN();
    // (1 - a)(1 + a) is exact in double for a float a.
    const double cosine = std::sqrt((1.0 - a) * (1.0 + a));
    const double angle = cosine == 0.0 ? kHalfPi : AtanOfRatio(a, cosine);
    return WithSign(static_cast<float>(angle), SignBit(x));
}

float Acos(float x) {
    if (IsNaN(x)) return x;
    const double d = x;
    const double a = std::fabs(d);
    if (a > 1.0) return std::numeric_limits<float>::quiet_NaN();
    const double sine = std::sqrt((1.0 - a) * (1.0 + a));
    const double toward = a == 0.0 ? kHalfPi : AtanOfRatio(sine, a);
    return static_cast<float>(d < 0.0 ? kPi - toward : toward);
}

float Exp(float x) {
    if (IsNaN(x)) return x;
    if (x > 89.0f) return std::numeric_limits<float>::infinity();
    if (x < -104.0f) return 0.0f;
    return static_cast<float>(ExpForFloat(x));
}

float Log(float x) {
    if (IsNaN(x)) return x;
    if (x == 0.0f) return -std::numeric_limits<float>::infinity();
    if (SignBit(x)) return std::numeric_limits<float>::quiet_NaN();
    if (IsInfinite(x)) return x;
    return static_cast<float>(LogOfFloat(x));
}

float Pow(float x, float y) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const uint32_t xBits = BitsOf(x);
    const uint32_t yMagnitude = BitsOf(y) & 0x7fffffffu;
    if (xBits - 1u < 0x7f7fffffu && yMagnitude - 1u < 0x7f7fffffu && x != 1.0f) {
        // The common case first: a positive finite base and a finite, non-zero power.
        const double t = static_cast<double>(y) * LogOfFloat(x);
        if (t > 89.0) return kInfinity;
        if (t < -104.0) return 0.0f;
        return static_cast<float>(ExpForFloat(t));
    }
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
    if (SignBit(x) && !IsInteger(y)) return std::numeric_limits<float>::quiet_NaN();
    const double t = static_cast<double>(y) * LogOfFloat(ax);
    if (t > 89.0) return WithSign(kInfinity, negative);
    if (t < -104.0) return WithSign(0.0f, negative);
    return WithSign(static_cast<float>(ExpForFloat(t)), negative);
}

}  // namespace Portable
