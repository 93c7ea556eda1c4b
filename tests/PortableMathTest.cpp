/*
 * Checks the game's own float maths in three ways: by distance from a long double reference, by
 * the C library's handling of special values, and by recorded bit patterns. The accuracy tests
 * feed swept or pseudo-random arguments through UlpError and keep the largest error seen, which
 * may not pass one unit. The other two compare bits through BitsOf, so they also notice a changed
 * sign of zero or a last-bit difference that the accuracy tests would accept. The tests share no
 * mutable state and can run in any order.
 */
#include "platform/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Besides being an argument, infinity is what UlpError returns for an outright mismatch, so such a
// case exceeds whatever limit a test sets.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Copying the bytes with memcpy is the defined way to view a float's representation; reading it
// through a cast pointer would break the aliasing rules. BitsOf(1.0f) is 0x3F800000.
uint32_t BitsOf(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

float FloatFromBits(uint32_t bits) {
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Distance from a long double reference in units of the float spacing at the reference.
double UlpError(float got, long double want) {
    // A reference outside the function's domain, such as Asin of 1.0000001, demands NaN back. A
    // mismatch gives infinity rather than NaN because std::max and the > comparison in the callers
    // would silently drop a NaN error.
    if (std::isnan(want)) return std::isnan(got) ? 0.0 : kInf;
    const float rounded = static_cast<float>(want);
    // The long double reference can be finite where the float result overflows: exp(89) is about
    // 4.5e38, past the largest float. The reference is rounded to float first, and the function
    // must then return the infinity of the same sign.
    if (std::isinf(rounded)) return got == rounded ? 0.0 : kInf;
    if (std::isnan(got) || std::isinf(got)) return kInf;
    int exponent = 0;
    std::frexp(want, &exponent);
    // frexp puts the mantissa in [0.5, 1), so a float with its 24 significant bits has spacing
    // 2^(exponent - 24) there: for 1.5 the exponent is 1 and the spacing 2^-23. Below the normal
    // range the spacing stops shrinking, hence the floor: 1e-40 has exponent -132, and -156 is
    // raised to -149.
    const long double ulp = std::ldexp(1.0L, std::max(exponent - 24, -149));
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / ulp);
}

// One row pairs a function under test with its reference. Both are plain function pointers, so the
// lambdas in the table must stay without captures; their long double parameter is what selects the
// long double overload of the std function.
struct Unary {
    const char* name;
    float (*portable)(float);
    long double (*reference)(long double);
};

const Unary kUnaries[] = {
    {"Sin", Portable::Sin, [](long double x) { return std::sin(x); }},
    {"Cos", Portable::Cos, [](long double x) { return std::cos(x); }},
    {"Tan", Portable::Tan, [](long double x) { return std::tan(x); }},
    {"Asin", Portable::Asin, [](long double x) { return std::asin(x); }},
    {"Acos", Portable::Acos, [](long double x) { return std::acos(x); }},
    {"Atan", Portable::Atan, [](long double x) { return std::atan(x); }},
    {"Exp", Portable::Exp, [](long double x) { return std::exp(x); }},
    {"Log", Portable::Log, [](long double x) { return std::log(x); }},
};

// Every finite float at a stride through the bit patterns, both signs, then a dense run over
// the range races live in, then the values near the functions' turning points.
std::vector<float> SweepArguments() {
    std::vector<float> xs;
    // The bound is the bit pattern of infinity, so the loop meets finite values alone. The stride
    // is 4096 + 3, which moves the low twelve mantissa bits on by three at each step; a stride of
    // 4096 would leave them zero throughout.
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 4099) {
        xs.push_back(FloatFromBits(bits));
        xs.push_back(-FloatFromBits(bits));
    }
    // Covers -20 to 20 in steps of 0.0001.
    for (int i = -200000; i <= 200000; ++i) xs.push_back(static_cast<float>(i) * 0.0001f);
    const float edges[] = {0.0f,       -0.0f,        1.0f,         -1.0f,       0.5f,          1.5707964f,
                           3.1415927f, -3.1415927f,  0.7853982f,   1e-30f,      1.4e-45f,      88.72283f,
                           -103.9f,    -87.33655f,   3.4028235e38f, 1.1754944e-38f, 0.99999994f, 1.0000001f,
                           16777216.f, 1.0e6f,       -1.0e6f,      102940.4f,   8.5e37f,       6.2831855f};
    for (const float edge : edges) {
        xs.push_back(edge);
        // The neighbours on both sides matter where a function changes behaviour: next to 1 one of
        // them is inside Asin's domain and the other outside. Stepping up from 3.4028235e38, the
        // largest float, yields infinity, so the sweep does contain that one non-finite argument.
        xs.push_back(std::nextafter(edge, kInf));
        xs.push_back(std::nextafter(edge, -kInf));
    }
    return xs;
}

}  // namespace

TEST(PortableMath, EachFunctionIsWithinOneUnitInTheLastPlaceOfALongDoubleReference) {
    const std::vector<float> xs = SweepArguments();
    for (const Unary& f : kUnaries) {
        double worst = 0.0;
        float worstAt = 0.0f;
        for (const float x : xs) {
            const double error = UlpError(f.portable(x), f.reference(x));
            // The strict comparison keeps the first argument that reached the worst error, and the
            // failure message names that one instead of printing a line per bad argument.
            if (error > worst) {
                worst = error;
                worstAt = x;
            }
        }
        // A correctly rounded result is at most half a unit away, so a limit of 1 also accepts the
        // float on the other side of the exact value.
        EXPECT_LE(worst, 1.0) << f.name << " is off by " << worst << " ulp at " << worstAt;
    }
}

TEST(PortableMath, TwoArgumentFunctionsAreWithinOneUnitInTheLastPlace) {
    // The fixed seed gives the same arguments on each run, so a failure repeats. All the draws
    // below come from this one sequence: adding, removing or reordering a draw changes the
    // arguments that follow it.
    uint64_t state = 12345;
    const auto next = [&state] {
        // The multiplication wraps modulo 2^64, which is defined for unsigned types. The upper
        // half is returned because the low bits of such a generator repeat with short periods.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 32);
    };
    // Dropping eight bits leaves 24, which a float holds exactly, and scaling by 2^-24 gives a
    // fraction from 0 up to but not including 1.
    const auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() >> 8) * 0x1p-24f; };
    double worstAtan2 = 0.0;
    double worstPow = 0.0;
    for (int i = 0; i < 200000; ++i) {
        // The mask clears the lowest exponent bit, so the exponent field can't be all ones and
        // neither infinity nor NaN is drawn: the NaN pattern 0x7fc00000 becomes 0x7f400000, which
        // is 1.5 * 2^127. The exponent fields that remain are the even ones.
        const float y = FloatFromBits(next() & 0xff7fffffu);  // any finite float
        const float x = FloatFromBits(next() & 0xff7fffffu);
        worstAtan2 = std::max(worstAtan2, UlpError(Portable::Atan2(y, x), std::atan2(static_cast<long double>(y), x)));
        const float small = uniform(-1000.0f, 1000.0f);
        worstAtan2 = std::max(worstAtan2, UlpError(Portable::Atan2(small, x), std::atan2(static_cast<long double>(small), x)));

        const float base = uniform(0.0f, 200.0f);
        const float power = uniform(-20.0f, 20.0f);
        worstPow = std::max(worstPow, UlpError(Portable::Pow(base, power), std::pow(static_cast<long double>(base), power)));
        // Bases near 1 with powers that carry the result to the ends of the float range.
        const float nearOne = uniform(0.99f, 1.01f);
        // Dividing by log(nearOne) makes the power come out near e^u for a u drawn from -100 to
        // 90, from subnormal results to overflow. With nearOne 1.01 and u 50, far is about 5025.
        // Should nearOne be exactly 1, far is infinite, and C defines that power as 1.
        const float far = uniform(-100.0f, 90.0f) / static_cast<float>(std::log(static_cast<double>(nearOne)));
        worstPow = std::max(worstPow, UlpError(Portable::Pow(nearOne, far), std::pow(static_cast<long double>(nearOne), far)));
        // A negative base has a real power for whole exponents alone; with a fractional one both
        // sides would be NaN and nothing would be measured.
        const float integral = std::round(uniform(-12.0f, 12.0f));
        const float negative = uniform(-10.0f, 0.0f);
        worstPow = std::max(worstPow,
                            UlpError(Portable::Pow(negative, integral), std::pow(static_cast<long double>(negative), integral)));
    }
    EXPECT_LE(worstAtan2, 1.0);
    EXPECT_LE(worstPow, 1.0);
}

// NaN, infinities, zeros and their signs as C gives them: the bits must match the C library's.
TEST(PortableMath, SpecialValuesFollowCsRules) {
    const float specials[] = {0.0f, -0.0f, kInf, -kInf, kNaN, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f, -0.5f, 3.0f, -3.0f, 1e-40f};
    // NaNs match whatever their sign or payload. Everything else is compared by bits because ==
    // takes 0.0 and -0.0 for equal, and the sign of zero is part of what is tested.
    const auto same = [](float got, float want) { return std::isnan(want) ? std::isnan(got) : BitsOf(got) == BitsOf(want); };
    struct Named {
        const char* name;
        float (*portable)(float);
        float (*c)(float);
    };
    const Named unaries[] = {
        {"Sin", Portable::Sin, [](float x) { return std::sin(x); }},   {"Cos", Portable::Cos, [](float x) { return std::cos(x); }},
        {"Tan", Portable::Tan, [](float x) { return std::tan(x); }},   {"Asin", Portable::Asin, [](float x) { return std::asin(x); }},
        {"Acos", Portable::Acos, [](float x) { return std::acos(x); }}, {"Atan", Portable::Atan, [](float x) { return std::atan(x); }},
        {"Exp", Portable::Exp, [](float x) { return std::exp(x); }},   {"Log", Portable::Log, [](float x) { return std::log(x); }},
    };
    for (const Named& f : unaries) {
        // Log and Exp must match the C library's bits on ordinary values such as 3 too, while the
        // rest are held to zeros, infinities and NaN. The choice goes by the name in the table, so
        // renaming either entry would quietly narrow its check.
        const bool exact = std::string(f.name) == "Log" || std::string(f.name) == "Exp";
        for (const float x : specials) {
            if (!exact && x != 0.0f && !std::isinf(x) && !std::isnan(x)) continue;
            EXPECT_TRUE(same(f.portable(x), f.c(x))) << f.name << "(" << x << ") = " << f.portable(x);
        }
    }
    const auto special = [](float v) { return v == 0.0f || std::isinf(v) || std::isnan(v) || std::fabs(v) == 1.0f; };
    for (const float y : specials)
        for (const float x : specials) {
            // At least one argument must be special, which leaves out pairs such as 2 and 3, where
            // the two libraries may round differently. Of the 196 pairs 147 are checked, among
            // them Pow(1, NaN), which C defines as 1, and Atan2 of both zeros with -1, where the
            // sign of zero picks pi or -pi.
            if (!special(x) && !special(y)) continue;
            EXPECT_TRUE(same(Portable::Atan2(y, x), std::atan2(y, x))) << "Atan2(" << y << ", " << x << ")";
            EXPECT_TRUE(same(Portable::Pow(x, y), std::pow(x, y))) << "Pow(" << x << ", " << y << ")";
        }
}

// The same bits on every build: these were produced once and any compiler, library or
// optimisation level must give them again.
TEST(PortableMath, GivesTheRecordedBitsOnEveryBuild) {
    struct Case {
        const char* name;
        std::function<float()> call;
        uint32_t bits;
    };
    // The name repeats the arguments by hand and is all a failure shows of them, so change both
    // together. Subnormals are covered on both sides: Log takes 9.9999461e-41, and the result of
    // Exp(-90) has a zero exponent field.
    const std::vector<Case> cases = {
        {"Sin(0.300000012)", [] { return Portable::Sin(0.300000012f); }, 0x3E974E6Du},
        {"Sin(2.5)", [] { return Portable::Sin(2.5f); }, 0x3F193578u},
        {"Sin(-40.125)", [] { return Portable::Sin(-40.125f); }, 0xBF27F965u},
        {"Sin(12345.6777)", [] { return Portable::Sin(12345.6777f); }, 0xBF344B08u},
        {"Sin(3e+09)", [] { return Portable::Sin(3e+09f); }, 0x3F7CAC5Au},
        {"Cos(0.300000012)", [] { return Portable::Cos(0.300000012f); }, 0x3F7490EFu},
        {"Cos(2.5)", [] { return Portable::Cos(2.5f); }, 0xBF4D17BFu},
        {"Cos(-40.125)", [] { return Portable::Cos(-40.125f); }, 0xBF412F82u},
        {"Cos(12345.6777)", [] { return Portable::Cos(12345.6777f); }, 0x3F35BE20u},
        {"Cos(3e+09)", [] { return Portable::Cos(3e+09f); }, 0xBE248BFCu},
        {"Tan(0.300000012)", [] { return Portable::Tan(0.300000012f); }, 0x3E9E6153u},
        {"Tan(1.57070005)", [] { return Portable::Tan(1.57070005f); }, 0x46224A9Eu},
        {"Tan(-40.125)", [] { return Portable::Tan(-40.125f); }, 0x3F5E9754u},
        {"Tan(12345.6777)", [] { return Portable::Tan(12345.6777f); }, 0xBF7DF549u},
        {"Tan(3e+09)", [] { return Portable::Tan(3e+09f); }, 0xC0C48D94u},
        {"Asin(0.300000012)", [] { return Portable::Asin(0.300000012f); }, 0x3E9C00ADu},
        {"Asin(-0.75)", [] { return Portable::Asin(-0.75f); }, 0xBF591A99u},
        {"Asin(0.999000013)", [] { return Portable::Asin(0.999000013f); }, 0x3FC35650u},
        {"Asin(9.99999975e-06)", [] { return Portable::Asin(9.99999975e-06f); }, 0x3727C5ACu},
        {"Asin(-0.5)", [] { return Portable::Asin(-0.5f); }, 0xBF060A92u},
        {"Acos(0.300000012)", [] { return Portable::Acos(0.300000012f); }, 0x3FA20FAFu},
        {"Acos(-0.75)", [] { return Portable::Acos(-0.75f); }, 0x401ACE93u},
        {"Acos(0.999000013)", [] { return Portable::Acos(0.999000013f); }, 0x3D37315Au},
        {"Acos(9.99999975e-06)", [] { return Portable::Acos(9.99999975e-06f); }, 0x3FC90F87u},
        {"Acos(-0.5)", [] { return Portable::Acos(-0.5f); }, 0x40060A92u},
        {"Atan(0.300000012)", [] { return Portable::Atan(0.300000012f); }, 0x3E9539D4u},
        {"Atan(-7.5)", [] { return Portable::Atan(-7.5f); }, 0xBFB81868u},
        {"Atan(1)", [] { return Portable::Atan(1.0f); }, 0x3F490FDBu},
        {"Atan(1234.5)", [] { return Portable::Atan(1234.5f); }, 0x3FC8F54Fu},
        {"Atan(-0.00100000005)", [] { return Portable::Atan(-0.00100000005f); }, 0xBA83126Cu},
        {"Exp(0.300000012)", [] { return Portable::Exp(0.300000012f); }, 0x3FACC82Du},
        {"Exp(-7.5)", [] { return Portable::Exp(-7.5f); }, 0x3A10FCDDu},
        {"Exp(42.25)", [] { return Portable::Exp(42.25f); }, 0x5DF7F171u},
        {"Exp(-90)", [] { return Portable::Exp(-90.0f); }, 0x0008EC28u},
        {"Exp(0.00100000005)", [] { return Portable::Exp(0.00100000005f); }, 0x3F8020C9u},
        {"Log(0.300000012)", [] { return Portable::Log(0.300000012f); }, 0xBF9A1BC8u},
        {"Log(7.5)", [] { return Portable::Log(7.5f); }, 0x4000F42Cu},
        {"Log(9.9999461e-41)", [] { return Portable::Log(9.9999461e-41f); }, 0xC2B834F2u},
        {"Log(123456.703)", [] { return Portable::Log(123456.703f); }, 0x413B940Eu},
        {"Log(0.999000013)", [] { return Portable::Log(0.999000013f); }, 0xBA8322CAu},
        {"Pow(0.300000012, 0.699999988)", [] { return Portable::Pow(0.300000012f, 0.699999988f); }, 0x3EDC6C06u},
        {"Pow(2.5, -1.25)", [] { return Portable::Pow(2.5f, -1.25f); }, 0x3EA2DF17u},
        {"Pow(-3, 5)", [] { return Portable::Pow(-3.0f, 5.0f); }, 0xC3730000u},
        {"Pow(17, 0.5)", [] { return Portable::Pow(17.0f, 0.5f); }, 0x4083F07Bu},
        {"Pow(1.00010002, 20000)", [] { return Portable::Pow(1.00010002f, 20000.0f); }, 0x40EC812Fu},
        {"Atan2(0.300000012, 0.699999988)", [] { return Portable::Atan2(0.300000012f, 0.699999988f); }, 0x3ECF4DFBu},
        {"Atan2(-2.5, -1.25)", [] { return Portable::Atan2(-2.5f, -1.25f); }, 0xC0023454u},
        {"Atan2(0.00100000005, -50)", [] { return Portable::Atan2(0.00100000005f, -50.0f); }, 0x40490F87u},
        {"Atan2(-7, 9.99999975e-05)", [] { return Portable::Atan2(-7.0f, 9.99999975e-05f); }, 0xBFC90F63u},
    };
    // There is no tolerance here: a change to a Portable function that stays within one unit, and
    // so passes the accuracy tests, still fails if it alters one of these bits.
    for (const Case& c : cases) EXPECT_EQ(BitsOf(c.call()), c.bits) << c.name;
}
