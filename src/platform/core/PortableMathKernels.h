/*
 * Computes the float functions by moving each argument into a narrow range, looking up or choosing
 * a known value there, and correcting it with a short polynomial in double. Angles become a
 * Reduced, whose step number picks a row of sine terms that serves sine, cosine and tangent.
 * Logarithms split the bits of x into an exponent, a run and a remainder, and powers pass such a
 * logarithm, counted in 128ths of a doubling, to the exponential. The inline kernels do not check
 * their preconditions, so a caller must first send unsuitable arguments to the functions declared
 * at the end.
 */
#pragma once

// The pieces of the portable float functions: constants, tables, polynomial kernels and the
// rare paths, which live in PortableMath.cpp. Only PortableMath.h uses them.
//
// Everything works in double and rounds once to float at the end. A float needs only 24 bits, so
// each polynomial is a minimax fit of just the degree that keeps the result's relative error below
// about 2^-31 on its reduced range, evaluated in halves so that the chain of dependent steps stays
// short: the final rounding then adds at most a few thousandths of a unit to the half unit.
// The constants are hexadecimal doubles so that no compiler rounds them differently; std::sqrt
// and std::fabs appear only because they are exact IEEE operations on every build.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Portable::Detail {

// The three multiples of pi share one significand and differ in the exponent alone, since halving
// or doubling a double is exact. They therefore carry the same relative error, and sums that mix
// them, such as pi/4 plus an angle against pi/2 less one, agree closely where two branches meet.
inline constexpr double kHalfPi = 0x1.921fb54442d18p+0;
inline constexpr double kPi = 0x1.921fb54442d18p+1;
inline constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
// 32/pi in two parts, the first of 29 bits so that its product with a float is exact.
inline constexpr double kThirtyTwoOverPi1 = 0x1.45f306dp+3;
// What the first part leaves of 32/pi. Its product with x is rounded, but stays small: for |x|
// just under 2^20 it is about 0.025 of a step, so the rounding error lies far below what a float
// can show.
inline constexpr double kThirtyTwoOverPi2 = 0x1.9391054a7f09dp-26;
// Multiplies the whole exponent e in a logarithm. It is also subtracted 23 times over when a
// subnormal argument was first scaled up by 2^23.
inline constexpr double kLn2 = 0x1.62e42fefa39efp-1;
// Turns a natural exponent into 128ths of a power of two, about 184.66 for each unit: t = ln 2
// becomes 128, which the exponential reads as 2^1.
inline constexpr double k128OverLn2 = 0x1.71547652b82fep+7;
// About 0.41421, which is sqrt(2) - 1. Ratios up to here go straight to the arctangent polynomial,
// whose fit holds for this range and no further.
inline constexpr double kTanEighthPi = 0x1.a827999fcef32p-2;
// About 2.41421, which is sqrt(2) + 1 and the inverse of the constant above. So a ratio beyond it
// has an inverse that lies within the polynomial's range again.
inline constexpr double kTanThreeEighthsPi = 0x1.3504f333f9de6p+1;
// Adding and subtracting this rounds a double below 2^51 to the nearest integer, ties to even;
// the sum's low bits hold that integer.
inline constexpr double kRounder = 0x1.8p52;

// Angles from 2^-12 up to 2^20 are reduced by the two-part 32/pi above; below, sin x rounds to x.
inline constexpr uint32_t kTinyAngleBits = 0x39800000u;
// Patterns of non-negative floats sort in the order of their values, so sizes can be compared as
// integers. Subtracting the lower bound first lets one unsigned comparison test both ends: for x =
// 0 the difference wraps to 0xc6800000, far above the width 0x10000000, and the angle goes to the
// rare path together with the huge ones.
inline constexpr uint32_t kLargeAngleBits = 0x49800000u;
// The exponent field full and the fraction zero. With the sign cleared, a pattern equal to this is
// an infinity, one above it a NaN and one below it a finite number.
inline constexpr uint32_t kInfinityBits = 0x7f800000u;
// The pattern of 2^-126. Below it lie zero and the subnormals, which have no implied leading one,
// so the logarithm's split would misread their exponent. Callers multiply those by 2^23 first,
// which is exact, and take the 23 off the result.
inline constexpr uint32_t kSmallestNormalBits = 0x00800000u;

// For j = 0..63, the Taylor terms of sin((j + u) pi/32) in u: sin^(k)(j pi/32) (pi/32)^k / k!
// for k = 0..5. With |u| <= 1/2 the first term left out is below 2^-35.
struct alignas(64) SineTerms {  // one cache line each
    // t[k] is the factor of u^k. Six doubles fill 48 bytes, and the alignment pads the row to 64,
    // so a row does not straddle two 64-byte blocks and a lookup reads from one of them.
    double t[6];
};
// Row 0 is the series of sin(u pi/32) itself, so its second entry is pi/32, about 0.0982. Sixteen
// rows make a quarter turn: row 16 is the crest, with value 1 and slope 0. Thirty-two rows make
// half a turn and negate the values. The table spans the full turn, so a lookup needs no sign or
// quadrant logic, and a cosine is a sine read sixteen rows further on. Reordering or trimming the
// rows would break that.
inline constexpr SineTerms kSineTermsOfSixtyFourths[] = {
    {{0.0, 0x1.921fb54442d18p-4, 0.0, -0x1.4abbce625be53p-13, 0.0, 0x1.466bc6775aae2p-24}},
    {{0x1.917a6bc29b42cp-4, 0x1.90300187f9e80p-4, -0x1.ef4dcb614f93bp-12, -0x1.49241b8904918p-13, 0x1.975f017f516c0p-22, 0x1.44d9649132607p-24}},
    {{0x1.8f8b83c69a60bp-3, 0x1.8a65ac7042afcp-4, -0x1.eceb3a79778c1p-11, -0x1.4460f022f7964p-13, 0x1.9568d5dd834c4p-21, 0x1.40261ee9624edp-24}},
    {{0x1.294062ed59f06p-2, 0x1.80cefc8f819eap-4, -0x1.6eb8275fe9475p-10, -0x1.3c7e09f40315ep-13, 0x1.2d9d54e3b011ep-20, 0x1.385d8c1218643p-24}},
    {{0x1.87de2a6aea963p-2, 0x1.738395bb4e344p-4, -0x1.e37293822fa8ap-10, -0x1.318eda6b5156cp-13, 0x1.8d9ea38efac02p-20, 0x1.2d92dc932fba4p-24}},
    {{0x1.e2b5d3806f63bp-2, 0x1.62a43ec422d3bp-4, -0x1.29c28c759993fp-9, -0x1.23ae56b3f18e9p-13, 0x1.e9cba58e6efd2p-20, 0x1.1fe0ab9abd1bbp-24}},
    {{0x1.1c73b39ae68c8p-1, 0x1.4e5a90a67b34cp-4, -0x1.5eedb4b60d478p-9, -0x1.12feb53e90ca0p-13, 0x1.20a08d2cb793ep-19, 0x1.0f68bd64a3bf6p-24}},
    {{0x1.44cf325091dd6p-1, 0x1.36d88ffc9b45ep-4, -0x1.90b7ad4a832efp-9, -0x1.ff5232d07c8dcp-14, 0x1.4993b1434465ep-19, 0x1.f8a757f5d5309p-25}},
    {{0x1.6a09e667f3bcdp-1, 0x1.1c5831add62e4p-4, -0x1.bea5b6072b262p-9, -0x1.d3ba5c1c5f47ep-14, 0x1.6f5a49b297e1ep-19, 0x1.cda1063820e18p-25}},
    {{0x1.8bc806b151741p-1, 0x1.fe359816b732ep-5, -0x1.e846926e1be09p-9, -0x1.a3a1601123487p-14, 0x1.9197346680072p-19, 0x1.9e28987c51b55p-25}},
    {{0x1.a9b66290ea1a3p-1, 0x1.bed0eb75a4c17p-5, -0x1.0699d06e109d7p-8, -0x1.6f7dd35c4444cp-14, 0x1.aff6082b9b84ep-19, 0x1.6ab317996ec9cp-25}},
    {{0x1.c38b2f180bdb1p-1, 0x1.7b1ea7f7c8260p-5, -0x1.1688ebc824815p-8, -0x1.37d0414e6abd8p-14, 0x1.ca2be4cb1ada0p-19, 0x1.33bf61c751cf3p-25}},
    {{0x1.d906bcf328d46p-1, 0x1.33c5b3fdcc4d9p-5, -0x1.23c9528f2da2dp-8, -0x1.fa43dde224580p-15, 0x1.dff82ba472d9dp-19, 0x1.f3a9e3ac694e5p-26}},
    {{0x1.e9f4156c62ddap-1, 0x1.d2ebec9e7a9b5p-6, -0x1.2e3a591171745p-8, -0x1.800711323e456p-15, 0x1.f1251efde2846p-19, 0x1.7b052255fc791p-26}},
    {{0x1.f6297cff75cb0p-1, 0x1.39cd48dd807dfp-6, -0x1.35c2412d9b972p-8, -0x1.02177a7185f8fp-15, 0x1.fd8866830538ep-19, 0x1.fd73dedf2be65p-27}},
    {{0x1.fd88da3d12526p-1, 0x1.3b51fba89fef8p-7, -0x1.3a4e79ca2e178p-8, -0x1.03572b802b7eap-16, 0x1.0281bbd564ddfp-18, 0x1.ffeaeaa4b9849p-28}},
    {{1.0, 0.0, -0x1.3bd3cc9be45dep-8, 0.0, 0x1.03c1f081b5ac4p-18, 0.0}},
    {{0x1.fd88da3d12526p-1, -0x1.3b51fba89fef8p-7, -0x1.3a4e79ca2e178p-8, 0x1.03572b802b7eap-16, 0x1.0281bbd564ddfp-18, -0x1.ffeaeaa4b9849p-28}},
    {{0x1.f6297cff75cb0p-1, -0x1.39cd48dd807dfp-6, -0x1.35c2412d9b972p-8, 0x1.02177a7185f8fp-15, 0x1.fd8866830538ep-19, -0x1.fd73dedf2be65p-27}},
    {{0x1.e9f4156c62ddap-1, -0x1.d2ebec9e7a9b5p-6, -0x1.2e3a591171745p-8, 0x1.800711323e456p-15, 0x1.f1251efde2846p-19, -0x1.7b052255fc791p-26}},
    {{0x1.d906bcf328d46p-1, -0x1.33c5b3fdcc4d9p-5, -0x1.23c9528f2da2dp-8, 0x1.fa43dde224580p-15, 0x1.dff82ba472d9dp-19, -0x1.f3a9e3ac694e5p-26}},
    {{0x1.c38b2f180bdb1p-1, -0x1.7b1ea7f7c8260p-5, -0x1.1688ebc824815p-8, 0x1.37d0414e6abd8p-14, 0x1.ca2be4cb1ada0p-19, -0x1.33bf61c751cf3p-25}},
    {{0x1.a9b66290ea1a3p-1, -0x1.bed0eb75a4c17p-5, -0x1.0699d06e109d7p-8, 0x1.6f7dd35c4444cp-14, 0x1.aff6082b9b84ep-19, -0x1.6ab317996ec9cp-25}},
    {{0x1.8bc806b151741p-1, -0x1.fe359816b732ep-5, -0x1.e846926e1be09p-9, 0x1.a3a1601123487p-14, 0x1.9197346680072p-19, -0x1.9e28987c51b55p-25}},
    {{0x1.6a09e667f3bcdp-1, -0x1.1c5831add62e4p-4, -0x1.bea5b6072b262p-9, 0x1.d3ba5c1c5f47ep-14, 0x1.6f5a49b297e1ep-19, -0x1.cda1063820e18p-25}},
    {{0x1.44cf325091dd6p-1, -0x1.36d88ffc9b45ep-4, -0x1.90b7ad4a832efp-9, 0x1.ff5232d07c8dcp-14, 0x1.4993b1434465ep-19, -0x1.f8a757f5d5309p-25}},
    {{0x1.1c73b39ae68c8p-1, -0x1.4e5a90a67b34cp-4, -0x1.5eedb4b60d478p-9, 0x1.12feb53e90ca0p-13, 0x1.20a08d2cb793ep-19, -0x1.0f68bd64a3bf6p-24}},
    {{0x1.e2b5d3806f63bp-2, -0x1.62a43ec422d3bp-4, -0x1.29c28c759993fp-9, 0x1.23ae56b3f18e9p-13, 0x1.e9cba58e6efd2p-20, -0x1.1fe0ab9abd1bbp-24}},
    {{0x1.87de2a6aea963p-2, -0x1.738395bb4e344p-4, -0x1.e37293822fa8ap-10, 0x1.318eda6b5156cp-13, 0x1.8d9ea38efac02p-20, -0x1.2d92dc932fba4p-24}},
    {{0x1.294062ed59f06p-2, -0x1.80cefc8f819eap-4, -0x1.6eb8275fe9475p-10, 0x1.3c7e09f40315ep-13, 0x1.2d9d54e3b011ep-20, -0x1.385d8c1218643p-24}},
    {{0x1.8f8b83c69a60bp-3, -0x1.8a65ac7042afcp-4, -0x1.eceb3a79778c1p-11, 0x1.4460f022f7964p-13, 0x1.9568d5dd834c4p-21, -0x1.40261ee9624edp-24}},
    {{0x1.917a6bc29b42cp-4, -0x1.90300187f9e80p-4, -0x1.ef4dcb614f93bp-12, 0x1.49241b8904918p-13, 0x1.975f017f516c0p-22, -0x1.44d9649132607p-24}},
    {{0.0, -0x1.921fb54442d18p-4, 0.0, 0x1.4abbce625be53p-13, 0.0, -0x1.466bc6775aae2p-24}},
    {{-0x1.917a6bc29b42cp-4, -0x1.90300187f9e80p-4, 0x1.ef4dcb614f93bp-12, 0x1.49241b8904918p-13, -0x1.975f017f516c0p-22, -0x1.44d9649132607p-24}},
    {{-0x1.8f8b83c69a60bp-3, -0x1.8a65ac7042afcp-4, 0x1.eceb3a79778c1p-11, 0x1.4460f022f7964p-13, -0x1.9568d5dd834c4p-21, -0x1.40261ee9624edp-24}},
    {{-0x1.294062ed59f06p-2, -0x1.80cefc8f819eap-4, 0x1.6eb8275fe9475p-10, 0x1.3c7e09f40315ep-13, -0x1.2d9d54e3b011ep-20, -0x1.385d8c1218643p-24}},
    {{-0x1.87de2a6aea963p-2, -0x1.738395bb4e344p-4, 0x1.e37293822fa8ap-10, 0x1.318eda6b5156cp-13, -0x1.8d9ea38efac02p-20, -0x1.2d92dc932fba4p-24}},
    {{-0x1.e2b5d3806f63bp-2, -0x1.62a43ec422d3bp-4, 0x1.29c28c759993fp-9, 0x1.23ae56b3f18e9p-13, -0x1.e9cba58e6efd2p-20, -0x1.1fe0ab9abd1bbp-24}},
    {{-0x1.1c73b39ae68c8p-1, -0x1.4e5a90a67b34cp-4, 0x1.5eedb4b60d478p-9, 0x1.12feb53e90ca0p-13, -0x1.20a08d2cb793ep-19, -0x1.0f68bd64a3bf6p-24}},
    {{-0x1.44cf325091dd6p-1, -0x1.36d88ffc9b45ep-4, 0x1.90b7ad4a832efp-9, 0x1.ff5232d07c8dcp-14, -0x1.4993b1434465ep-19, -0x1.f8a757f5d5309p-25}},
    {{-0x1.6a09e667f3bcdp-1, -0x1.1c5831add62e4p-4, 0x1.bea5b6072b262p-9, 0x1.d3ba5c1c5f47ep-14, -0x1.6f5a49b297e1ep-19, -0x1.cda1063820e18p-25}},
    {{-0x1.8bc806b151741p-1, -0x1.fe359816b732ep-5, 0x1.e846926e1be09p-9, 0x1.a3a1601123487p-14, -0x1.9197346680072p-19, -0x1.9e28987c51b55p-25}},
    {{-0x1.a9b66290ea1a3p-1, -0x1.bed0eb75a4c17p-5, 0x1.0699d06e109d7p-8, 0x1.6f7dd35c4444cp-14, -0x1.aff6082b9b84ep-19, -0x1.6ab317996ec9cp-25}},
    {{-0x1.c38b2f180bdb1p-1, -0x1.7b1ea7f7c8260p-5, 0x1.1688ebc824815p-8, 0x1.37d0414e6abd8p-14, -0x1.ca2be4cb1ada0p-19, -0x1.33bf61c751cf3p-25}},
    {{-0x1.d906bcf328d46p-1, -0x1.33c5b3fdcc4d9p-5, 0x1.23c9528f2da2dp-8, 0x1.fa43dde224580p-15, -0x1.dff82ba472d9dp-19, -0x1.f3a9e3ac694e5p-26}},
    {{-0x1.e9f4156c62ddap-1, -0x1.d2ebec9e7a9b5p-6, 0x1.2e3a591171745p-8, 0x1.800711323e456p-15, -0x1.f1251efde2846p-19, -0x1.7b052255fc791p-26}},
    {{-0x1.f6297cff75cb0p-1, -0x1.39cd48dd807dfp-6, 0x1.35c2412d9b972p-8, 0x1.02177a7185f8fp-15, -0x1.fd8866830538ep-19, -0x1.fd73dedf2be65p-27}},
    {{-0x1.fd88da3d12526p-1, -0x1.3b51fba89fef8p-7, 0x1.3a4e79ca2e178p-8, 0x1.03572b802b7eap-16, -0x1.0281bbd564ddfp-18, -0x1.ffeaeaa4b9849p-28}},
    {{-1.0, 0.0, 0x1.3bd3cc9be45dep-8, 0.0, -0x1.03c1f081b5ac4p-18, 0.0}},
    {{-0x1.fd88da3d12526p-1, 0x1.3b51fba89fef8p-7, 0x1.3a4e79ca2e178p-8, -0x1.03572b802b7eap-16, -0x1.0281bbd564ddfp-18, 0x1.ffeaeaa4b9849p-28}},
    {{-0x1.f6297cff75cb0p-1, 0x1.39cd48dd807dfp-6, 0x1.35c2412d9b972p-8, -0x1.02177a7185f8fp-15, -0x1.fd8866830538ep-19, 0x1.fd73dedf2be65p-27}},
    {{-0x1.e9f4156c62ddap-1, 0x1.d2ebec9e7a9b5p-6, 0x1.2e3a591171745p-8, -0x1.800711323e456p-15, -0x1.f1251efde2846p-19, 0x1.7b052255fc791p-26}},
    {{-0x1.d906bcf328d46p-1, 0x1.33c5b3fdcc4d9p-5, 0x1.23c9528f2da2dp-8, -0x1.fa43dde224580p-15, -0x1.dff82ba472d9dp-19, 0x1.f3a9e3ac694e5p-26}},
    {{-0x1.c38b2f180bdb1p-1, 0x1.7b1ea7f7c8260p-5, 0x1.1688ebc824815p-8, -0x1.37d0414e6abd8p-14, -0x1.ca2be4cb1ada0p-19, 0x1.33bf61c751cf3p-25}},
    {{-0x1.a9b66290ea1a3p-1, 0x1.bed0eb75a4c17p-5, 0x1.0699d06e109d7p-8, -0x1.6f7dd35c4444cp-14, -0x1.aff6082b9b84ep-19, 0x1.6ab317996ec9cp-25}},
    {{-0x1.8bc806b151741p-1, 0x1.fe359816b732ep-5, 0x1.e846926e1be09p-9, -0x1.a3a1601123487p-14, -0x1.9197346680072p-19, 0x1.9e28987c51b55p-25}},
    {{-0x1.6a09e667f3bcdp-1, 0x1.1c5831add62e4p-4, 0x1.bea5b6072b262p-9, -0x1.d3ba5c1c5f47ep-14, -0x1.6f5a49b297e1ep-19, 0x1.cda1063820e18p-25}},
    {{-0x1.44cf325091dd6p-1, 0x1.36d88ffc9b45ep-4, 0x1.90b7ad4a832efp-9, -0x1.ff5232d07c8dcp-14, -0x1.4993b1434465ep-19, 0x1.f8a757f5d5309p-25}},
    {{-0x1.1c73b39ae68c8p-1, 0x1.4e5a90a67b34cp-4, 0x1.5eedb4b60d478p-9, -0x1.12feb53e90ca0p-13, -0x1.20a08d2cb793ep-19, 0x1.0f68bd64a3bf6p-24}},
    {{-0x1.e2b5d3806f63bp-2, 0x1.62a43ec422d3bp-4, 0x1.29c28c759993fp-9, -0x1.23ae56b3f18e9p-13, -0x1.e9cba58e6efd2p-20, 0x1.1fe0ab9abd1bbp-24}},
    {{-0x1.87de2a6aea963p-2, 0x1.738395bb4e344p-4, 0x1.e37293822fa8ap-10, -0x1.318eda6b5156cp-13, -0x1.8d9ea38efac02p-20, 0x1.2d92dc932fba4p-24}},
    {{-0x1.294062ed59f06p-2, 0x1.80cefc8f819eap-4, 0x1.6eb8275fe9475p-10, -0x1.3c7e09f40315ep-13, -0x1.2d9d54e3b011ep-20, 0x1.385d8c1218643p-24}},
    {{-0x1.8f8b83c69a60bp-3, 0x1.8a65ac7042afcp-4, 0x1.eceb3a79778c1p-11, -0x1.4460f022f7964p-13, -0x1.9568d5dd834c4p-21, 0x1.40261ee9624edp-24}},
    {{-0x1.917a6bc29b42cp-4, 0x1.90300187f9e80p-4, 0x1.ef4dcb614f93bp-12, -0x1.49241b8904918p-13, -0x1.975f017f516c0p-22, 0x1.44d9649132607p-24}},
};

// The bits of 2^(j/128) for j = 0..127, less j << 45 so that adding k << 45 for k = 128 i + j
// also adds i to the exponent.
inline constexpr uint64_t kPowersOfTwoIn128thsBits[] = {
    0x3ff0000000000000u, 0x3feff63da9fb3335u, 0x3fefec9a3e778061u, 0x3fefe315e86e7f85u,
    0x3fefd9b0d3158574u, 0x3fefd06b29ddf6deu, 0x3fefc74518759bc8u, 0x3fefbe3ecac6f383u,
    0x3fefb5586cf9890fu, 0x3fefac922b7247f7u, 0x3fefa3ec32d3d1a2u, 0x3fef9b66affed31bu,
    0x3fef9301d0125b51u, 0x3fef8abdc06c31ccu, 0x3fef829aaea92de0u, 0x3fef7a98c8a58e51u,
    0x3fef72b83c7d517bu, 0x3fef6af9388c8deau, 0x3fef635beb6fcb75u, 0x3fef5be084045cd4u,
    0x3fef54873168b9aau, 0x3fef4d5022fcd91du, 0x3fef463b88628cd6u, 0x3fef3f49917ddc96u,
    0x3fef387a6e756238u, 0x3fef31ce4fb2a63fu, 0x3fef2b4565e27cddu, 0x3fef24dfe1f56381u,
    0x3fef1e9df51fdee1u, 0x3fef187fd0dad990u, 0x3fef1285a6e4030bu, 0x3fef0cafa93e2f56u,
    0x3fef06fe0a31b715u, 0x3fef0170fc4cd831u, 0x3feefc08b26416ffu, 0x3feef6c55f929ff1u,
    0x3feef1a7373aa9cbu, 0x3feeecae6d05d866u, 0x3feee7db34e59ff7u, 0x3feee32dc313a8e5u,
    0x3feedea64c123422u, 0x3feeda4504ac801cu, 0x3feed60a21f72e2au, 0x3feed1f5d950a897u,
    0x3feece086061892du, 0x3feeca41ed1d0057u, 0x3feec6a2b5c13cd0u, 0x3feec32af0d7d3deu,
    0x3feebfdad5362a27u, 0x3feebcb299fddd0du, 0x3feeb9b2769d2ca7u, 0x3feeb6daa2cf6642u,
    0x3feeb42b569d4f82u, 0x3feeb1a4ca5d920fu, 0x3feeaf4736b527dau, 0x3feead12d497c7fdu,
    0x3feeab07dd485429u, 0x3feea9268a5946b7u, 0x3feea76f15ad2148u, 0x3feea5e1b976dc09u,
    0x3feea47eb03a5585u, 0x3feea34634ccc320u, 0x3feea23882552225u, 0x3feea155d44ca973u,
    0x3feea09e667f3bcdu, 0x3feea012750bdabfu, 0x3fee9fb23c651a2fu, 0x3fee9f7df9519484u,
    0x3fee9f75e8ec5f74u, 0x3fee9f9a48a58174u, 0x3fee9feb564267c9u, 0x3feea0694fde5d3fu,
    0x3feea11473eb0187u, 0x3feea1ed0130c132u, 0x3feea2f336cf4e62u, 0x3feea427543e1a12u,
    0x3feea589994cce13u, 0x3feea71a4623c7adu, 0x3feea8d99b4492edu, 0x3feeaac7d98a6699u,
    0x3feeace5422aa0dbu, 0x3feeaf3216b5448cu, 0x3feeb1ae99157736u, 0x3feeb45b0b91ffc6u,
    0x3feeb737b0cdc5e5u, 0x3feeba44cbc8520fu, 0x3feebd829fde4e50u, 0x3feec0f170ca07bau,
    0x3feec49182a3f090u, 0x3feec86319e32323u, 0x3feecc667b5de565u, 0x3feed09bec4a2d33u,
    0x3feed503b23e255du, 0x3feed99e1330b358u, 0x3feede6b5579fdbfu, 0x3feee36bbfd3f37au,
    0x3feee89f995ad3adu, 0x3feeee07298db666u, 0x3feef3a2b84f15fbu, 0x3feef9728de5593au,
    0x3feeff76f2fb5e47u, 0x3fef05b030a1064au, 0x3fef0c1e904bc1d2u, 0x3fef12c25bd71e09u,
    0x3fef199bdd85529cu, 0x3fef20ab5fffd07au, 0x3fef27f12e57d14bu, 0x3fef2f6d9406e7b5u,
    0x3fef3720dcef9069u, 0x3fef3f0b555dc3fau, 0x3fef472d4a07897cu, 0x3fef4f87080d89f2u,
    0x3fef5818dcfba487u, 0x3fef60e316c98398u, 0x3fef69e603db3285u, 0x3fef7321f301b460u,
    0x3fef7c97337b9b5fu, 0x3fef864614f5a129u, 0x3fef902ee78b3ff6u, 0x3fef9a51fbc74c83u,
    0x3fefa4afa2a490dau, 0x3fefaf482d8e67f1u, 0x3fefba1bee615a27u, 0x3fefc52b376bba97u,
    0x3fefd0765b6e4540u, 0x3fefdbfdad9cbe14u, 0x3fefe7c1819e90d8u, 0x3feff3c22b8f71f1u,
};

// ln x splits x = 2^e m with m in [kLogStart, 2 kLogStart), a range of 2^23 bit patterns, into
// 256 runs of 2^15 patterns. Each run has a 28-bit 1/c near the inverse of its middle, so that
// m/c - 1 is exact, and ln c; the run around 1 is centred on it and takes c = 1.
inline constexpr uint32_t kLogStartBits = 0x3f332aabu;
// The inverses fall from about 1.4268 to 0.7155 as m climbs from about 0.69987 to just under twice
// that. A float's 24 bits times 28 bits need at most 52, so the product fits a double's 53 without
// rounding; a longer inverse would lose this. The entry 1.0 stands at index 153, the run that
// holds x = 1.
inline constexpr double kLogInverses[] = {
    0x1.6d45cc4p+0, 0x1.6c41edap+0, 0x1.6b3f7fap+0, 0x1.6a3e7f8p+0,
    0x1.693ee9ep+0, 0x1.6840bcp+0, 0x1.6743f2cp+0, 0x1.66488b6p+0,
    0x1.654e82ep+0, 0x1.6455d66p+0, 0x1.635e83p+0, 0x1.6268862p+0,
    0x1.6173dcep+0, 0x1.6080848p+0, 0x1.5f8e7a4p+0, 0x1.5e9dbbap+0,
    0x1.5dae45cp+0, 0x1.5cc0162p+0, 0x1.5bd32a2p+0, 0x1.5ae77f2p+0,
    0x1.59fd12ap+0, 0x1.5913e24p+0, 0x1.582beb4p+0, 0x1.57452b6p+0,
    0x1.565fap+0, 0x1.557b46ep+0, 0x1.54981dap+0, 0x1.53b621cp+0,
    0x1.52d550ep+0, 0x1.51f5a9p+0, 0x1.5117278p+0, 0x1.5039ca4p+0,
    0x1.4f5d8fp+0, 0x1.4e82738p+0, 0x1.4da875ap+0, 0x1.4ccf932p+0,
    0x1.4bf7c9ep+0, 0x1.4b2117ap+0, 0x1.4a4b7a8p+0, 0x1.4976f04p+0,
    0x1.48a376ep+0, 0x1.47d10c6p+0, 0x1.46ffae8p+0, 0x1.462f5b8p+0,
    0x1.4560114p+0, 0x1.4491cdcp+0, 0x1.43c48f2p+0, 0x1.42f8538p+0,
    0x1.422d18ep+0, 0x1.4162dd6p+0, 0x1.40999f4p+0, 0x1.3fd15c6p+0,
    0x1.3f0a132p+0, 0x1.3e43c1ap+0, 0x1.3d7e662p+0, 0x1.3cb9fecp+0,
    0x1.3bf689ep+0, 0x1.3b3405ap+0, 0x1.3a72704p+0, 0x1.39b1c82p+0,
    0x1.38f20b8p+0, 0x1.383338ap+0, 0x1.37754ep+0, 0x1.36b849ep+0,
    0x1.35fc2aap+0, 0x1.3540eeap+0, 0x1.3486944p+0, 0x1.33cd1ap+0,
    0x1.33147e4p+0, 0x1.325cbf6p+0, 0x1.31a5dbep+0, 0x1.30efd22p+0,
    0x1.303aa0ep+0, 0x1.2f86466p+0, 0x1.2ed2c14p+0, 0x1.2e201p+0,
    0x1.2d6e312p+0, 0x1.2cbd232p+0, 0x1.2c0ce4cp+0, 0x1.2b5d748p+0,
    0x1.2aaed0ep+0, 0x1.2a00f88p+0, 0x1.2953ea2p+0, 0x1.28a7a44p+0,
    0x1.27fc25ap+0, 0x1.27516ccp+0, 0x1.26a7786p+0, 0x1.25fe474p+0,
    0x1.2555d7ep+0, 0x1.24ae292p+0, 0x1.240739cp+0, 0x1.2361084p+0,
    0x1.22bb93ap+0, 0x1.2216da6p+0, 0x1.2172db6p+0, 0x1.20cf956p+0,
    0x1.202d074p+0, 0x1.1f8b2fap+0, 0x1.1eea0d8p+0, 0x1.1e499f8p+0,
    0x1.1da9e48p+0, 0x1.1d0adb6p+0, 0x1.1c6c82ep+0, 0x1.1bcedap+0,
    0x1.1b31dfap+0, 0x1.1a95926p+0, 0x1.19f9f16p+0, 0x1.195efb6p+0,
    0x1.18c4af6p+0, 0x1.182b0c2p+0, 0x1.179210cp+0, 0x1.16f9bc2p+0,
    0x1.16620d2p+0, 0x1.15cb02ap+0, 0x1.15349bcp+0, 0x1.149ed76p+0,
    0x1.1409b48p+0, 0x1.1375322p+0, 0x1.12e14f4p+0, 0x1.124e0acp+0,
    0x1.11bb63cp+0, 0x1.1129594p+0, 0x1.1097ea2p+0, 0x1.100715cp+0,
    0x1.0f76dacp+0, 0x1.0ee7388p+0, 0x1.0e582ep+0, 0x1.0dc9ba2p+0,
    0x1.0d3bdc2p+0, 0x1.0cae93p+0, 0x1.0c21ddcp+0, 0x1.0b95bbcp+0,
    0x1.0b0a2bep+0, 0x1.0a7f2d4p+0, 0x1.09f4bfp+0, 0x1.096ae04p+0,
    0x1.08e1904p+0, 0x1.0858cep+0, 0x1.07d098cp+0, 0x1.0748ef8p+0,
    0x1.06c1d18p+0, 0x1.063b3dep+0, 0x1.05b533ep+0, 0x1.052fb2ap+0,
    0x1.04aab96p+0, 0x1.0426472p+0, 0x1.03a25b4p+0, 0x1.031ef5p+0,
    0x1.029c136p+0, 0x1.0219b5cp+0, 0x1.0197db4p+0, 0x1.0116834p+0,
    0x1.0095accp+0, 1.0, 0x1.fe56b86p-1, 0x1.fc5c02ap-1,
    0x1.fa65374p-1, 0x1.f8724a8p-1, 0x1.f683314p-1, 0x1.f497ep-1,
    0x1.f2b04cp-1, 0x1.f0cc6a2p-1, 0x1.eeec2fap-1, 0x1.ed0f924p-1,
    0x1.eb36874p-1, 0x1.e96104ap-1, 0x1.e78f002p-1, 0x1.e5c06fep-1,
    0x1.e3f54a2p-1, 0x1.e22d854p-1, 0x1.e06917ap-1, 0x1.dea7f7ep-1,
    0x1.dcea1cep-1, 0x1.db2f7d6p-1, 0x1.d97810ap-1, 0x1.d7c3cdap-1,
    0x1.d612abap-1, 0x1.d464a22p-1, 0x1.d2b9a8cp-1, 0x1.d111b7p-1,
    0x1.cf6cc4ap-1, 0x1.cdcac9ap-1, 0x1.cc2bbep-1, 0x1.ca8f99ep-1,
    0x1.c8f6556p-1, 0x1.c75fe8cp-1, 0x1.c5cc4ccp-1, 0x1.c43b79ap-1,
    0x1.c2ad684p-1, 0x1.c122112p-1, 0x1.bf996d6p-1, 0x1.be1375cp-1,
    0x1.bc90234p-1, 0x1.bb0f6f2p-1, 0x1.b99152ap-1, 0x1.b815c6ep-1,
    0x1.b69cc58p-1, 0x1.b52647ep-1, 0x1.b3b247ap-1, 0x1.b240be8p-1,
    0x1.b0d1a6p-1, 0x1.af64f84p-1, 0x1.adfaaeep-1, 0x1.ac92c4p-1,
    0x1.ab2d31ep-1, 0x1.a9c9f26p-1, 0x1.a868ffcp-1, 0x1.a70a548p-1,
    0x1.a5adeacp-1, 0x1.a453bd2p-1, 0x1.a2fbc62p-1, 0x1.a1a6002p-1,
    0x1.a052662p-1, 0x1.9f00f28p-1, 0x1.9db1a04p-1, 0x1.9c646a4p-1,
    0x1.9b194b4p-1, 0x1.99d03e6p-1, 0x1.98893e8p-1, 0x1.974447p-1,
    0x1.960152cp-1, 0x1.94c05d2p-1, 0x1.9381618p-1, 0x1.92445bp-1,
    0x1.9109454p-1, 0x1.8fd01b8p-1, 0x1.8e98d96p-1, 0x1.8d637a6p-1,
    0x1.8c2ffa4p-1, 0x1.8afe548p-1, 0x1.89ce85p-1, 0x1.88a0876p-1,
    0x1.8774578p-1, 0x1.8649f16p-1, 0x1.852150ep-1, 0x1.83fa71cp-1,
    0x1.82d5506p-1, 0x1.81b1e88p-1, 0x1.8090368p-1, 0x1.7f70364p-1,
    0x1.7e51e44p-1, 0x1.7d353c8p-1, 0x1.7c1a3b8p-1, 0x1.7b00dd8p-1,
    0x1.79e91ecp-1, 0x1.78d2fbep-1, 0x1.77be712p-1, 0x1.76ab7b2p-1,
    0x1.759a168p-1, 0x1.748a3fap-1, 0x1.737bf34p-1, 0x1.726f2ep-1,
    0x1.7163ecap-1, 0x1.705a2bcp-1, 0x1.6f51e84p-1, 0x1.6e4b1ecp-1,
};
// Entry i is the logarithm of c for the inverse 1/c at the same index: the first pair is about
// 1.4268 and -0.3555. The inverses, these logarithms and the table in 128ths belong together, so a
// change to an inverse must be carried into both of the others. The 0.0 at index 153 makes ln 1
// come out as exactly 0.
inline constexpr double kLogsOfRuns[] = {
    -0x1.6bff706ed4211p-2, -0x1.6925e90965d93p-2, -0x1.664e679de66fep-2, -0x1.6378ea2b96511p-2,
    -0x1.60a56cdc3fe92p-2, -0x1.5dd3ed8b7bd63p-2, -0x1.5b0468f33556ep-2, -0x1.5836dccc999e3p-2,
    -0x1.556b46093cb79p-2, -0x1.52a1a1e4694e9p-2, -0x1.4fd9ed881b597p-2, -0x1.4d1426c5dafb6p-2,
    -0x1.4a504aa6579dap-2, -0x1.478e567db892ep-2, -0x1.44ce478f989abp-2, -0x1.42101bc9e1988p-2,
    -0x1.3f53cff2b3292p-2, -0x1.3c9961d85414p-2, -0x1.39e0cedc0e99ep-2, -0x1.372a144f579e4p-2,
    -0x1.34752fd276009p-2, -0x1.31c21f55b4cfap-2, -0x1.2f10df9dc0568p-2, -0x1.2c616edc0e008p-2,
    -0x1.29b3ca15d9c11p-2, -0x1.2707ef6018fc1p-2, -0x1.245ddc625844ep-2, -0x1.21b58e556e9ep-2,
    -0x1.1f0f02c39b8cep-2, -0x1.1c6a384ba557ap-2, -0x1.19c72b9ae216fp-2, -0x1.1725dad40b9ap-2,
    -0x1.148643aba8c82p-2, -0x1.11e863c8b7297p-2, -0x1.0f4c3926d495ap-2, -0x1.0cb1c1528909p-2,
    -0x1.0a18fa2d65f44p-2, -0x1.0781e129505b8p-2, -0x1.04ec74d40b19p-2, -0x1.0258b2862befap-2,
    -0x1.ff8d30a3b6d32p-3, -0x1.fa6c487abf0a9p-3, -0x1.f54ea6f54d089p-3, -0x1.f034497ef90b7p-3,
    -0x1.eb1d2b1317db2p-3, -0x1.e609475cd12c9p-3, -0x1.e0f89ab98b9b1p-3, -0x1.dbeb21706e368p-3,
    -0x1.d6e0d6e6e24fcp-3, -0x1.d1d9b735d581fp-3, -0x1.ccd5bf2c26a39p-3, -0x1.c7d4e91d6848bp-3,
    -0x1.c2d7327838d3ap-3, -0x1.bddc96fcb0171p-3, -0x1.b8e513228d2f9p-3, -0x1.b3f0a27dcf40fp-3,
    -0x1.aeff422a63bf3p-3, -0x1.aa10ed916a45p-3, -0x1.a525a0d56349p-3, -0x1.a03d58d49f093p-3,
    -0x1.9b581188d754dp-3, -0x1.9675c6d6898a3p-3, -0x1.91967631bb70fp-3, -0x1.8cba1b574048p-3,
    -0x1.87e0b2c1e8aep-3, -0x1.830a38d908106p-3, -0x1.7e36a9f064f54p-3, -0x1.7966031d141ebp-3,
    -0x1.7498408d13dd6p-3, -0x1.6fcd5e5aa7908p-3, -0x1.6b055962b3534p-3, -0x1.66402d9957d73p-3,
    -0x1.617dd9650e6a1p-3, -0x1.5cbe57beafd31p-3, -0x1.5801a61250ae7p-3, -0x1.5347c0e3089fbp-3,
    -0x1.4e90a4a1cf01ap-3, -0x1.49dc4dad6d159p-3, -0x1.452aba0745af9p-3, -0x1.407be5ec9d0cp-3,
    -0x1.3bcfcd8860cb6p-3, -0x1.37266dcf056a8p-3, -0x1.327fc480f936cp-3, -0x1.2ddbcd9657686p-3,
    -0x1.293a86af860bbp-3, -0x1.249beba27ebb9p-3, -0x1.1ffff9ef6cd34p-3, -0x1.1b66af07cbc63p-3,
    -0x1.16d0068f859a2p-3, -0x1.123bfeb77c2eap-3, -0x1.0daa94c352a75p-3, -0x1.091bc425f6f8ep-3,
    -0x1.048f8bc5163fdp-3, -0x1.0005e6f3bbe64p-3, -0x1.f6fda73261cebp-4, -0x1.edf49d598bbeap-4,
    -0x1.e4f0abf43a751p-4, -0x1.dbf1caefc05ecp-4, -0x1.d2f7f77192558p-4, -0x1.ca03292b32102p-4,
    -0x1.c1135b414374cp-4, -0x1.b82888bdccd44p-4, -0x1.af42aac34cb52p-4, -0x1.a661bdf1252c3p-4,
    -0x1.9d85bd0107709p-4, -0x1.94ae9ef20a521p-4, -0x1.8bdc61e3963a6p-4, -0x1.830efe6c7c141p-4,
    -0x1.7a4670aa0c63cp-4, -0x1.7182b0faae9a7p-4, -0x1.68c3bd1bf898fp-4, -0x1.60098f0c7116p-4,
    -0x1.575420af278b2p-4, -0x1.4ea36bcba1a9cp-4, -0x1.45f76dbf73adp-4, -0x1.3d502020d8df1p-4,
    -0x1.34ad7e4521a2ap-4, -0x1.2c0f8369cc584p-4, -0x1.23762ab473c92p-4, -0x1.1ae16d54e86b7p-4,
    -0x1.1251481c9f296p-4, -0x1.09c5b5e92058ap-4, -0x1.013eaf9ef6dd8p-4, -0x1.f1786b1b94498p-5,
    -0x1.e07c794ff09b3p-5, -0x1.cf898a250b9d6p-5, -0x1.be9f926f1a98ap-5, -0x1.adbe8305b4817p-5,
    -0x1.9ce657f05cf1p-5, -0x1.8c1705760f76fp-5, -0x1.7b507fac75e39p-5, -0x1.6a92c5f2c98d3p-5,
    -0x1.59ddc8380a416p-5, -0x1.49317de0e0283p-5, -0x1.388dde2828a48p-5, -0x1.27f2e01ed8d6cp-5,
    -0x1.17607e898b158p-5, -0x1.06d6ac4b62095p-5, -0x1.ecaac7b12d72fp-6, -0x1.cbb92f776324ep-6,
    -0x1.aad884303208cp-6, -0x1.8a08b20deb88ap-6, -0x1.6949acc0d94bap-6, -0x1.489b5fdc5c265p-6,
    -0x1.27fdbe7960e4dp-6, -0x1.0770abac2afbp-6, -0x1.cde8439994b55p-7, -0x1.8d10262b23ba1p-7,
    -0x1.4c58c3471c568p-7, -0x1.0bc20df5fa433p-7, -0x1.9697b209c1b2p-8, -0x1.15ec2cdfc260bp-8,
    -0x1.2b021f8105569p-9, 0.0, 0x1.a9f8a1c49aebfp-9, 0x1.d3a8d50ea2ebcp-8,
    0x1.68ac79922ab64p-7, 0x1.e7075a2df9757p-7, 0x1.3272f88b5d34fp-6, 0x1.7124a1f05a904p-6,
    0x1.af9917c7c2853p-6, 0x1.edd0d8f2765b7p-6, 0x1.15e62e0edd327p-5, 0x1.34c605b28b3f4p-5,
    0x1.538832b10ebd8p-5, 0x1.722ce9d40e156p-5, 0x1.90b465f5d82e6p-5, 0x1.af1edd8d799b7p-5,
    0x1.cd6c86ce70fbdp-5, 0x1.eb9d97a102d8ap-5, 0x1.04d923de169ep-4, 0x1.13d56630484b1p-4,
    0x1.22c3ac2351c02p-4, 0x1.31a41101ee1fep-4, 0x1.4076aca33d7acp-4, 0x1.4f3b99dacfa7cp-4,
    0x1.5df2f22854ff7p-4, 0x1.6c9ccdae9fba7p-4, 0x1.7b394443760ddp-4, 0x1.89c86f9f351e3p-4,
    0x1.984a681244e44p-4, 0x1.a6bf447c07c29p-4, 0x1.b5271c7b708e9p-4, 0x1.c3820752147b3p-4,
    0x1.d1d01cfee3a32p-4, 0x1.e011751f32f54p-4, 0x1.ee4623881797ep-4, 0x1.fc6e4141e928bp-4,
    0x1.0544f131cad04p-3, 0x1.0c4c8f8c8e1d1p-3, 0x1.134e054657bc2p-3, 0x1.1a495dfe947fbp-3,
    0x1.213ea485d2596p-3, 0x1.282de2d92190dp-3, 0x1.2f17234649ab8p-3, 0x1.35fa7101120e5p-3,
    0x1.3cd7d53b090d3p-3, 0x1.43af5a9d5ec32p-3, 0x1.4a810af493bep-3, 0x1.514cefc2bb838p-3,
    0x1.5813140392f6dp-3, 0x1.5ed3800a6aa91p-3, 0x1.658e3ed1ba6c3p-3, 0x1.6c43593e1e34fp-3,
    0x1.72f2d7e0e6f8dp-3, 0x1.799cc55d94e5ep-3, 0x1.80412ad325a72p-3, 0x1.86e0106fcc0e9p-3,
    0x1.8d798075512bap-3, 0x1.940d82fd742c5p-3, 0x1.9a9c20fe490acp-3, 0x1.a125644d00ba8p-3,
    0x1.a7a953f03031p-3, 0x1.ae27fa3ec0f5ep-3, 0x1.b4a15ebc8b465p-3, 0x1.bb1589c799ca7p-3,
    0x1.c184849aec3c7p-3, 0x1.c7ee56d18e597p-3, 0x1.ce5309816dcb8p-3, 0x1.d4b2a37b19be9p-3,
    0x1.db0d2e4b56cbap-3, 0x1.e162b1360744ep-3, 0x1.e7b333b6128bdp-3, 0x1.edfebec376244p-3,
    0x1.f44559040088cp-3, 0x1.fa870b3cf5c14p-3, 0x1.0061ee4024381p-2, 0x1.037dea5c7e54cp-2,
    0x1.06977d5ecfa43p-2, 0x1.09aeab71938b9p-2, 0x1.0cc377e10a936p-2, 0x1.0fd5e6b8df817p-2,
    0x1.12e5fb77ec0d8p-2, 0x1.15f3b961c7dd6p-2, 0x1.18ff24260c742p-2, 0x1.1c083fe1ae179p-2,
    0x1.1f0f0f2414576p-2, 0x1.2213963a878c3p-2, 0x1.2515d7e273527p-2, 0x1.2815d8445e002p-2,
    0x1.2b1399f59fc3bp-2, 0x1.2e0f20f7d96bep-2, 0x1.3108700c60316p-2, 0x1.33ff8ab613d66p-2,
    0x1.36f4748e89cb3p-2, 0x1.39e7304142ac4p-2, 0x1.3cd7c1933f716p-2, 0x1.3fc62b5a164f9p-2,
    0x1.42b2707f674e3p-2, 0x1.459c94b0db3c3p-2, 0x1.48849aa9ad05ep-2, 0x1.4b6a8590d2c2dp-2,
    0x1.4e4e5848e67bap-2, 0x1.51301620e3fffp-2, 0x1.540fc1c9dbcc7p-2, 0x1.56ed5eba5b025p-2,
};
// 128 log2 c for the same runs, the units the exponential takes.
inline constexpr double kLog2sOfRunsIn128ths[] = {
    -0x1.0691a48effd5p+6, -0x1.048366219724ap+6, -0x1.02769d5841d12p+6, -0x1.006b48c121325p+6,
    -0x1.fcc2cb2f63475p+5, -0x1.f8b1e4a0b8568p+5, -0x1.f4a3d91d29258p+5, -0x1.f098a55bdf904p+5,
    -0x1.ec9044f40fd63p+5, -0x1.e88ab3e746c57p+5, -0x1.e487ee1e19032p+5, -0x1.e087f072d388ap+5,
    -0x1.dc8ab69e00a7p+5, -0x1.d8903cc50b6d8p+5, -0x1.d4987ef57ed52p+5, -0x1.d0a37a329a1aap+5,
    -0x1.ccb129d4e0538p+5, -0x1.c8c18ab1ec30fp+5, -0x1.c4d499021c70ap+5, -0x1.c0ea50e6f80b6p+5,
    -0x1.bd02aef3bca7cp+5, -0x1.b91db02f185aep+5, -0x1.b53b4fef7686fp+5, -0x1.b15b8b9988d07p+5,
    -0x1.ad7e5ee0def88p+5, -0x1.a9a3c7010cb16p+5, -0x1.a5cbc097cd805p+5, -0x1.a1f647a324adbp+5,
    -0x1.9e2358968802bp+5, -0x1.9a52f1745ecp+5, -0x1.96850d7169567p+5, -0x1.92b9a9dd1822p+5,
    -0x1.8ef0c367dfc2ep+5, -0x1.8b2a56aead5fap+5, -0x1.876660c8851d2p+5, -0x1.83a4de2c27f8fp+5,
    -0x1.7fe5cbcb059f5p+5, -0x1.7c2925f5715cp+5, -0x1.786eea9546e49p+5, -0x1.74b715d655edep+5,
    -0x1.7101a4f027f84p+5, -0x1.6d4e9509210cap+5, -0x1.699de2154cadcp+5, -0x1.65ef8a384922ep+5,
    -0x1.624389d365191p+5, -0x1.5e99ddc6c3c29p+5, -0x1.5af283731c0e1p+5, -0x1.574d78291872ap+5,
    -0x1.53aab8968cea1p+5, -0x1.500a41eacbe2cp+5, -0x1.4c6c11d86629fp+5, -0x1.48d02447a749cp+5,
    -0x1.4536775e5bf62p+5, -0x1.419f080bc1e2ep+5, -0x1.3e09d3c391208p+5, -0x1.3a76d75538529p+5,
    -0x1.36e610aade051p+5, -0x1.33577c7503aeap+5, -0x1.2fcb17e9e3a94p+5, -0x1.2c40e0c732896p+5,
    -0x1.28b8d425c0c37p+5, -0x1.2532ef0f0d3b4p+5, -0x1.21af2facca8dbp+5, -0x1.1e2d92ebdaf7fp+5,
    -0x1.1aae16422d2a4p+5, -0x1.1730b717a0e42p+5, -0x1.13b572c5fb9e5p+5, -0x1.103c473273979p+5,
    -0x1.0cc5319b8d42bp+5, -0x1.09502f3191965p+5, -0x1.05dd3db12e7bep+5, -0x1.026c5a2f2aa13p+5,
    -0x1.fdfb070839c86p+4, -0x1.f7216c1f1254fp+4, -0x1.f04bdfeacee31p+4, -0x1.e97a5d633dec8p+4,
    -0x1.e2acdf6607672p+4, -0x1.dbe360b698d6cp+4, -0x1.d51dde7449376p+4, -0x1.ce5c53322a419p+4,
    -0x1.c79eb968d8cap+4, -0x1.c0e50cb3af86bp+4, -0x1.ba2f49d44f8f4p+4, -0x1.b37d6afa03abbp+4,
    -0x1.accf6cb8367c9p+4, -0x1.a625490cf5132p+4, -0x1.9f7efc5d2ad48p+4, -0x1.98dc82f892cp+4,
    -0x1.923dd69500ecfp+4, -0x1.8ba2f49652228p+4, -0x1.850bd90a1d751p+4, -0x1.7e787d5f8b7dap+4,
    -0x1.77e8dfff4d9ccp+4, -0x1.715cfa2a8c5dp+4, -0x1.6ad4c8daf6dc2p+4, -0x1.645047b0080acp+4,
    -0x1.5dcf737b8ad3ap+4, -0x1.5752466ab43p+4, -0x1.50d8be6e8a533p+4, -0x1.4a62d5891c6d5p+4,
    -0x1.43f0883985815p+4, -0x1.3d81d2ebad9bfp+4, -0x1.3716b0abceffcp+4, -0x1.30af1f0a393b1p+4,
    -0x1.2a4b1a38e1c51p+4, -0x1.23ea9bb92453bp+4, -0x1.1d8da230545f1p+4, -0x1.17342845ea802p+4,
    -0x1.10de2b2c6327dp+4, -0x1.0a8ba562859c9p+4, -0x1.043c954714f7dp+4, -0x1.fbe1ed0a075e2p+3,
    -0x1.ef518966e8807p+3, -0x1.e2c7f6ab57a33p+3, -0x1.d645310a58ec8p+3, -0x1.c9c92f435a271p+3,
    -0x1.bd53ea9aca072p+3, -0x1.b0e55c32b9b07p+3, -0x1.a47d7d0ac3574p+3, -0x1.981c434e93003p+3,
    -0x1.8bc1aa670572ep+3, -0x1.7f6daaebba83ep+3, -0x1.73203a9bc61bp+3, -0x1.66d959ea12d3ap+3,
    -0x1.5a98f8e454c3dp+3, -0x1.4e5f17bff3914p+3, -0x1.422bae6e07de8p+3, -0x1.35feb1ff71d4ep+3,
    -0x1.29d81f96f41cdp+3, -0x1.1db7eebfc7f32p+3, -0x1.119e16e193077p+3, -0x1.058a97885ba6ap+3,
    -0x1.f2faca3a7557bp+2, -0x1.daecf2d59f9c9p+2, -0x1.c2eb9c3b2a7a9p+2, -0x1.aaf6b98794b4ap+2,
    -0x1.930e432e86d93p+2, -0x1.7b3226451254fp+2, -0x1.63625acae8ee1p+2, -0x1.4b9ecd554885p+2,
    -0x1.33e7756f48a98p+2, -0x1.1c3c44cfe8b65p+2, -0x1.049d3295add41p+2, -0x1.da146009e182ep+1,
    -0x1.ab06679e0e864p+1, -0x1.7c10522e8d348p+1, -0x1.4d3217926ed0fp+1, -0x1.1e6ba3eb398c7p+1,
    -0x1.df799835e0bd4p+0, -0x1.824b0d8e19ae7p+0, -0x1.254b66a9e44aep+0, -0x1.90f51ea1eae46p-1,
    -0x1.af60b64ee75c8p-2, 0.0, 0x1.3345f5d1db3fep-1, 0x1.5158535378328p+0,
    0x1.042bcd43cf274p+1, 0x1.5f5124404efe5p+1, 0x1.ba1cd39e72f3bp+1, 0x1.0a47cc075fafdp+2,
    0x1.3755087f61ba2p+2, 0x1.64367abd402c3p+2, 0x1.90ec785c6e9d4p+2, 0x1.bd774de745821p+2,
    0x1.e9d756b0559f4p+2, 0x1.0b066f6fd930dp+3, 0x1.210c1daeb92d3p+3, 0x1.36fcdd5e9373p+3,
    0x1.4cd8d59875bd5p+3, 0x1.62a02d3f2a01ap+3, 0x1.78530c83433bep+3, 0x1.8df199ce9df5fp+3,
    0x1.a37bf9b789a54p+3, 0x1.b8f2539dbf298p+3, 0x1.ce54c9e63155ep+3, 0x1.e3a38344ac50ap+3,
    0x1.f8dea482a6f85p+3, 0x1.070328392472bp+4, 0x1.118d54bb48f9ep+4, 0x1.1c0dea555e637p+4,
    0x1.2684fa915a6dap+4, 0x1.30f295ef016fdp+4, 0x1.3b56cd7846f63p+4, 0x1.45b1b1f3c52a3p+4,
    0x1.500354b0ad762p+4, 0x1.5a4bc6b7c8d54p+4, 0x1.648b16576e905p+4, 0x1.6ec1559e42f3ep+4,
    0x1.78ee930a1ce96p+4, 0x1.8312e00aaeb07p+4, 0x1.8d2e4a730b0aap+4, 0x1.9740e307d381cp+4,
    0x1.a14ab963361d5p+4, 0x1.ab4bdbee42fbep+4, 0x1.b54459867cfd7p+4, 0x1.bf34425538b54p+4,
    0x1.c91ba39decccep+4, 0x1.d2fa8cc1fc0c7p+4, 0x1.dcd10be467623p+4, 0x1.e69f2ebcd005p+4,
    0x1.f0650523b0e61p+4, 0x1.fa229b1be0562p+4, 0x1.01ec003e02268p+5, 0x1.06c2a10c485afp+5,
    0x1.0b953626e7739p+5, 0x1.1063c73a7699fp+5, 0x1.152e5adb4cd1p+5, 0x1.19f4f6f00f317p+5,
    0x1.1eb7a2ded84cbp+5, 0x1.2376647f8c841p+5, 0x1.28314248ffaeap+5, 0x1.2ce84352f6d3cp+5,
    0x1.319b6caed9028p+5, 0x1.364ac5d1fe2fp+5, 0x1.3af65428290f7p+5, 0x1.3f9e1dba81aeep+5,
    0x1.44422931932aep+5, 0x1.48e27c09dcab5p+5, 0x1.4d7f1cd12babap+5, 0x1.52181071ef25ap+5,
    0x1.56ad5dcfae16fp+5, 0x1.5b3f0a2807ecap+5, 0x1.5fcd1ae04c4d1p+5, 0x1.64579670b02fep+5,
    0x1.68de81a4cba18p+5, 0x1.6d61e2d03c8dep+5, 0x1.71e1bf0c9ce6ep+5, 0x1.765e1c101b805p+5,
    0x1.7ad6fec979a5bp+5, 0x1.7f4c6d3b53111p+5, 0x1.83be6c27a752dp+5, 0x1.882d01649d44ap+5,
    0x1.8c9831fd33f57p+5, 0x1.910002a6ecab4p+5, 0x1.956478b31afe8p+5, 0x1.99c59a10d66eap+5,
    0x1.9e236a71ab7eap+5, 0x1.a27df00a6acfp+5, 0x1.a6d52ecf03e7cp+5, 0x1.ab292cbf3fa2ep+5,
    0x1.af79ed953c4ep+5, 0x1.b3c77718a516p+5, 0x1.b811cd430e877p+5, 0x1.bc58f52545ba3p+5,
    0x1.c09cf3f0db23fp+5, 0x1.c4ddcd7fe4a8ap+5, 0x1.c91b8742970f7p+5, 0x1.cd56254fbf3fap+5,
    0x1.d18dabdb12e5p+5, 0x1.d5c2203319004p+5, 0x1.d9f386489832dp+5, 0x1.de21e2a7c372p+5,
    0x1.e24d397a2e748p+5, 0x1.e6758f85c9a29p+5, 0x1.ea9ae8acb117dp+5, 0x1.eebd49edeac13p+5,
};

// Copies the bytes instead of reading through a converted pointer, which the aliasing rules
// forbid. Compilers usually turn so small a memcpy into a plain register move.
template <typename To, typename From>
To BitCast(From from) {
    // The copy below is as long as To, so a smaller From would be read past its end and a larger
    // one would lose bytes. A mismatch therefore stops the build.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

inline uint32_t BitsOf(float x) { return BitCast<uint32_t>(x); }
inline uint64_t BitsOf(double x) { return BitCast<uint64_t>(x); }
// Used after the exponent of a power of two has been adjusted as an integer, which saves a
// floating-point multiplication and its rounding.
inline double DoubleFromBits(uint64_t bits) { return BitCast<double>(bits); }
// Gives the logarithm its m: the exponent is taken off in the integer pattern, so the 23 fraction
// bits arrive unchanged.
inline float FloatFromBits(uint32_t bits) { return BitCast<float>(bits); }

// The result grows with |x|, and both zeros give 0. As an integer it can also be compared when x
// is a NaN, for which ordinary comparisons such as < are false, so one test can sort out NaN
// together with the large values.
inline uint32_t MagnitudeBits(float x) { return BitsOf(x) & 0x7fffffffu; }
// Reads the bit because -0.0f < 0.0f is false. The distinction matters to callers: atan2(-0, -1)
// is -pi while atan2(+0, -1) is +pi.
inline bool SignBit(float x) { return (BitsOf(x) >> 31) != 0; }
// Expects a magnitude that is not negative, since it negates the value and does not force the bit.
// Negating +0 gives -0, so a result that has shrunk to zero still carries its sign.
inline float WithSign(float magnitude, bool negative) { return negative ? -magnitude : magnitude; }

// An angle as (sixtyFourths + u) pi/32 with |u| <= 1/2; only the low six bits of sixtyFourths count.
struct Reduced {
    // Measured in steps of pi/32 and not in radians, the same unit the sine terms were scaled for.
    double u;
    // Sixty-four steps are one turn. Being unsigned, a negative count wraps: -1 becomes
    // 0xffffffff, whose low six bits are 63, the row just before row 0.
    uint32_t sixtyFourths;
};

// For 2^-12 <= |x| < 2^20: x 32/pi less its nearest integer n. x times the first part is exact,
// and so is its difference from n; the second part's product is small.
inline Reduced ReduceSmall(double x) {
    // The 24 bits of a float and the 29 of the constant make 53, just what a double holds. The
    // parameter is a double, but this count holds only when its value came from a float. For x = 1
    // scaled is about 10.186.
    const double scaled = x * kThirtyTwoOverPi1;
    // The sum lies between 2^52 and 2^53, where doubles are 1 apart, so the addition itself rounds
    // to the nearest integer. |scaled| stays below about 1.07e7, far inside the limit of 2^51. The
    // 1.5 in kRounder leaves room for negative values to stay in the same range.
    const double shifted = scaled + kRounder;
    // Subtracting kRounder again gives n as a double. The order must stay as written: a compiler
    // free to regroup floating-point sums could cancel the two kRounder terms and lose the
    // rounding. For x = 1, n is 10 and u about 0.1859; for x = -1, n is -10, whose low six bits
    // are 54, and u about -0.1859.
    return {(scaled - (shifted - kRounder)) + x * kThirtyTwoOverPi2, static_cast<uint32_t>(BitsOf(shifted))};
}

// sin((n + u) pi/32) from the Taylor terms at n pi/32. No branch picks a quadrant.
inline double SinOfSixtyFourths(double u, uint32_t n) {
    // The mask takes n modulo a full turn, so callers may add sixteen to it or hand over a wrapped
    // negative without any correction.
    const double* t = kSineTermsOfSixtyFourths[n & 63u].t;
    // Shared by the two upper pairs; squared once more it gives u^4, so no long chain of
    // multiplications by u builds up.
    const double u2 = u * u;
    // Three linear pairs, joined by u^2 and u^4. For sin 1, with n = 10 and u about 0.1859, the
    // first pair gives 0.83147 + 0.01014 = 0.84161 and the second takes off about 0.00014, which
    // leaves 0.84147. The grouping decides the last bits of the double: regrouping the terms, or
    // fusing a multiplication with an addition, would round differently and could change results
    // between builds.
    return ((t[0] + t[1] * u) + u2 * (t[2] + t[3] * u)) + (u2 * u2) * (t[4] + t[5] * u);
}

// The conversion here is the one rounding to float, so nothing before it should be narrowed.
inline float SinOfReduced(Reduced a) { return static_cast<float>(SinOfSixtyFourths(a.u, a.sixtyFourths)); }
// cos a = sin(a + pi/2), and pi/2 is sixteen steps. For x = -1 the count 54 becomes 70, which the
// mask turns into row 6; with u about -0.1859 that gives sin(0.5708), or 0.5403, which is cos 1.
inline float CosOfReduced(Reduced a) { return static_cast<float>(SinOfSixtyFourths(a.u, a.sixtyFourths + 16u)); }
inline float TanOfReduced(Reduced a) {
    // Divides the two doubles before narrowing, since rounding each to float first would add their
    // errors to the quotient's. Near an odd multiple of pi/2 the divisor comes from row 0 or 32,
    // whose constant term is 0, so a tiny cosine is built from u directly and keeps its relative
    // precision.
    return static_cast<float>(SinOfSixtyFourths(a.u, a.sixtyFourths) / SinOfSixtyFourths(a.u, a.sixtyFourths + 16u));
}

// asin a / a as a polynomial in z = a^2, for |a| <= 1/2.
inline double AsinOverArgument(double z) {
    // z is at most 1/4 here, so z^2 is at most 1/16 and z^4 at most 1/256, which is why the later
    // groups need less relative precision.
    const double z2 = z * z;
    // The leading 1 is exact, so a = 0 gives the ratio 1 without a division by zero, and a small a
    // comes back almost unchanged. The next two coefficients lie close to the series' 1/6 and
    // 3/40; the later ones drift from it because they also stand in for the terms left out. At z =
    // 1/4 the sum is about 1.0472, and half of it is asin(1/2), about 0.5236.
    return (((1.0 + z * 0x1.55554c5faecc3p-3) + z2 * (0x1.33387c9db9e06p-4 + z * 0x1.6caed204efdb7p-5)) +
            (z2 * z2) * ((0x1.0491a1b48cd97p-5 + z * 0x1.d91f9ce405091p-7) + z2 * 0x1.3355c3dfbb5b2p-5));
}

// 2 asin(sqrt(z)) for 0 <= z <= 1/4. z is known exactly, so the polynomial runs beside the root.
inline double TwiceAsinOfRoot(double z) { return std::sqrt(z) * (2.0 * AsinOverArgument(z)); }

// atan t for |t| <= tan(pi/8).
inline double AtanKernel(double t) {
    // Working from t^2 and multiplying by t at the end makes the function exactly odd, so the
    // middle range of AtanOfRatio can pass a negative t without separate handling.
    const double z = t * t;
    const double z2 = z * z;
    // The factor t stands outside the sum, so a tiny t keeps its relative precision and 0 gives 0.
    // The first coefficients lie close to -1/3, 1/5 and -1/7 of the arctangent series. At the edge
    // of the range, t about 0.41421, the result is pi/8, about 0.3927.
    return t * (((1.0 + z * -0x1.555554c5fde87p-2) + z2 * (0x1.9999189bcecb3p-3 + z * -0x1.247ed9c40521cp-3)) +
                (z2 * z2) * ((0x1.c463ee060b69ap-4 + z * -0x1.5b2fce0160176p-4) + z2 * 0x1.84a08cd054749p-5));
}

// atan(p / q) for p, q >= 0, not both zero, with one division: the ratio is moved to within
// tan(pi/8) of 0 by atan(p/q) = pi/4 + atan((p - q) / (p + q)) = pi/2 - atan(q / p).
// For floats p and q in the middle range, p - q and p + q are exact in double.
inline double AtanOfRatio(double p, double q) {
    // Comparing p with a multiple of q picks the branch before any division is made. The order of
    // tests also settles the extremes: p = 0 gives 0 here, while q = 0 or an infinite p fails both
    // tests and reaches the last line, where q / p is 0 and the angle is pi/2. With both zero this
    // would compute 0 / 0, so callers must rule that out.
    if (p <= q * kTanEighthPi) return AtanKernel(p / q);
    // p = q makes the quotient 0 and the result exactly kQuarterPi. For p = 2 and q = 1 the
    // quotient is 1/3, whose arctangent 0.32175 is added to 0.78540 to give 1.10715. At either end
    // of this branch the quotient is about 0.41421 in size, just what the polynomial allows.
    if (p <= q * kTanThreeEighthsPi) return kQuarterPi + AtanKernel((p - q) / (p + q));
    // Here p exceeds q by more than twice, so it cannot be zero, and the inverted ratio is small.
    // For p = 3 and q = 1, the result is 1.57080 - 0.32175 = 1.24905.
    return kHalfPi - AtanKernel(q / p);
}

// 2^(z/128) = 2^(k/128) 2^(r/128) with k the integer nearest z, |r| <= 1/2: the first factor from
// the table and the exponent, the second a polynomial. shifted = z + kRounder and k come from
// the caller, which may check k's range first.
inline double ExpTwo128ths(double z, double shifted, int64_t k) {
    // shifted - kRounder is k as a double, and the subtraction from z is exact. The three
    // arguments must belong together: a k that does not match shifted would pair the table's
    // factor with the wrong remainder.
    const double r = z - (shifted - kRounder);
    // With k = 128 i + j, k << 45 equals (i << 52) + (j << 45). The second part restores what the
    // table entry lacks, and the first adds i to the exponent field. For k = 64 the entry
    // 0x3feea09e667f3bcd becomes 0x3ff6a09e667f3bcd, the square root of 2; for k = 128 entry 0
    // becomes 0x4000000000000000, which is 2. For k = -1 the mask gives j = 127 and the unsigned
    // sum wraps, so i = -1 halves the value.
    const double scale = DoubleFromBits(kPowersOfTwoIn128thsBits[k & 127] + (static_cast<uint64_t>(k) << 45));
    // The factors of r and r^2 are close to ln 2 / 128 and half its square. The constant term is
    // about 1.7e-12 more than 1 as part of the fit; that is far too little to move a float, so r =
    // 0 still gives exact powers of two after the final rounding.
    return scale * (0x1.0000000001d8cp+0 + r * (0x1.62e4453fe9631p-8 + r * 0x1.ebfbd1322bf4cp-17));
}

// For |z| below about 19500.
inline double ExpTwo128ths(double z) {
    // Same rounding as in ReduceSmall. Pow does this step itself, because it must look at k before
    // it can tell whether the quick path applies.
    const double shifted = z + kRounder;
    // Both values lie where neighbouring doubles are 1 apart, so the difference of their patterns
    // is k itself, and the conversion to a signed type recovers negative values. For z = -2.3, k
    // is -2 and r is -0.3.
    return ExpTwo128ths(z, shifted, static_cast<int64_t>(BitsOf(shifted) - BitsOf(kRounder)));
}

// For t = 1 the product is about 184.665, so k = 185 and r is about -0.335. Entry 57 with i = 1
// gives about 2.72322, and the polynomial brings it down to 2.71828.
inline double ExpOfDouble(double t) { return ExpTwo128ths(t * k128OverLn2); }

// For the bits of a positive, normal, finite float: x = 2^e m and m = c (1 + r), |r| < 1/512,
// so ln x = e ln 2 + ln c + ln(1 + r). Near 1 e = 0 and c = 1, and ln x keeps its relative precision.
struct LogParts {
    // Signed, so that an arithmetic shift right by 23 gives e and one by 16 gives 128 e, for
    // negative e as well. The bits below the field are zero, so neither shift drops anything.
    int32_t exponentBits;  // e in the exponent field's place
    // Index from 0 to 255, shared by the inverses and both tables of logarithms.
    uint32_t run;
    // Exact, because neither the product with the inverse nor the subtraction of 1 rounds. The
    // errors left are those of the tables, the polynomial and the sums.
    double r;
};

inline LogParts SplitForLog(uint32_t bits) {
    // Counting from about 0.69987 puts values just below and just above 1 in the same range with e
    // = 0. A split at powers of two would give x = 0.999 the exponent -1, and two large terms
    // would then nearly cancel. For x below the start the subtraction wraps, which leaves a
    // negative exponent in the top bits.
    const uint32_t offset = bits - kLogStartBits;
    // Keeps the sign and exponent bits, which amounts to rounding the offset down to a multiple of
    // 2^23. For x = 0.5 the offset is 0xffccd555 and top is 0xff800000, so e = -1.
    const uint32_t top = offset & 0xff800000u;
    // The eight bits just below the exponent field. For x = 1 the offset is 0x4cd555, which gives
    // run 153.
    const uint32_t run = (offset >> 15) & 255u;
    // Taking top off the pattern divides x by 2^e exactly: 0.5 becomes 0x3f800000, so m = 1 and r
    // = 0. For x = 1.25, run 217 has the inverse 0.800417, and r is about 0.000521.
    return {static_cast<int32_t>(top), run, static_cast<double>(FloatFromBits(bits - top)) * kLogInverses[run] - 1.0};
}

inline double LogOfNormal(uint32_t bits) {
    // bits must come from a positive, normal, finite float. A zero, a negative number or a NaN
    // would still be split and yield a plausible but meaningless number, so callers sort those out
    // first.
    const LogParts p = SplitForLog(bits);
    // The factors are close to the series' 1, -1/2 and 1/3. For x = 1.25, ln c is about 0.222622
    // and r adds about 0.000521, which makes 0.223143. For x = 1 each term is zero and so is the
    // result; for x = 0.5 the result is -kLn2.
    return ((static_cast<double>(p.exponentBits >> 23) * kLn2 + kLogsOfRuns[p.run]) + p.r * 0x1.ffffffffff666p-1) +
           (p.r * p.r) * (-0x1.0000180003555p-1 + p.r * 0x1.555585555d2abp-2);
}

// y * 128 log2 x, the sum in the units the exponential takes, with y folded into each term.
inline double PowerTimesLog2In128ths(uint32_t bits, double y) {
    // The same precondition as for LogOfNormal: a negative base must come in as the bits of |x|,
    // with its sign handled by the caller, and y must be finite.
    const LogParts p = SplitForLog(bits);
    const double r2 = p.r * p.r;
    // Shifting by 16 instead of 23 leaves the exponent multiplied by 2^7, which is already in
    // 128ths. For 2^0.5, e = 1 gives 128, run 153 adds 0 and y halves the sum to 64; the
    // exponential then reads entry 64 and returns the square root of 2.
    const double base = y * (static_cast<double>(p.exponentBits >> 16) + kLog2sOfRunsIn128ths[p.run]);
    // The factors are near 128 / ln 2, about 184.66, times 1, -1/2, 1/3 and -1/4. There is one
    // more term than in LogOfNormal, because the exponential turns an absolute error here into a
    // relative error of the result: an error of one 128th would change it by about half a percent,
    // and a large y magnifies whatever the logarithm gets wrong.
    return (base + p.r * (y * 0x1.71547652b79c2p+7)) +
           r2 * ((y * -0x1.71547652b6125p+6 + p.r * (y * 0x1.ec70e7a15def5p+5)) + r2 * (y * -0x1.7154c02f84152p+5));
}

// The rare paths: huge angles, NaN, infinities, zeros, subnormals and results near overflow.
float SinOfRare(float x);
// Differs from the sine for tiny angles: those give 1 here, whereas the sine and tangent return x
// itself. For an infinity or a NaN all three compute x - x, which is NaN.
float CosOfRare(float x);
float TanOfRare(float x);
// Serves Acos as well as Asin. Both reach it through !(a <= 1.0), which is also true for a NaN, so
// a NaN comes back as it was and a number beyond 1 becomes a NaN.
float AsinOutside(float x);
// Reached when either argument is zero, infinite or NaN. Atan2 subtracts 1 from the magnitude
// bits, so that zero wraps to the top and a single comparison catches all three.
float Atan2OfSpecial(float y, float x);
// Reached from |x| = 88 on, where some results are still finite: the limit for overflow is about
// 88.72, so exp(88.5) goes back to ExpOfDouble. Below -104 the result is 0.
float ExpOfLarge(float x);
// Also gets negative numbers, whose set sign bit puts their pattern beyond the normal range. Zero
// gives minus infinity, a negative number NaN, and a subnormal is scaled up and computed.
float LogOfSpecial(float x);
// Takes whatever Pow's quick test turns away, ordinary cases among them: (-2)^3 is computed as 2^3
// and then negated because 3 is odd, while a negative finite x with a fractional y gives NaN. y =
// 0 or x = 1 is tested first, so the result is 1 even if the other argument is a NaN.
float PowOfSpecial(float x, float y);

}  // namespace Portable::Detail
