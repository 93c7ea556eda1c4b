/*
 * Computes easing curves as pure functions of progress and converts curve types to and from names
 * and numbers. Evaluate picks the formula by type: short ones stand in the switch, while curves
 * with several pieces or ends that need pinning have helpers above it. Mirroring gives the
 * variants: an "out" curve is 1 - in(1 - t), and an "in-out" curve joins two half-size pieces at
 * 0.5. Progress is not clamped in general, so outside 0 to 1 the polynomials simply continue.
 */
#include "platform/tween/Ease.h"
#include "platform/core/PortableMath.h"

#include "platform/core/Math.h"
#include "platform/tween/TweenText.h"

#include <array>
#include <cmath>

namespace {

// Sets how far the back curves swing past their ends: with this value easeInBack dips to about
// -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
// Length of one wave in units of progress, so a little over three waves fit in a run. Punch shares
// it.
constexpr float kElasticPeriod = 0.3f;

// Must stand in the order of EaseType's values, because FromName and Name cast between index and
// type. An entry left out would still compile and shift the names after it.
constexpr std::array<std::string_view, kEaseTypeCount> kNames = {
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",    "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",    "easeOutQuint",  "easeInOutQuint",
    "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",     "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "linear",         "spring",        "easeInBounce",
    "easeOutBounce", "easeInOutBounce", "easeInBack",      "easeOutBack",    "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

// Four parabolas that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75;
// each later one is centred on its own low point, at 0.75, 0.9375 and 0.984375. For example, t =
// 0.5 falls in the second and gives 0.765625.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The quarter-period shift makes the wave -1 at t = 0, which lets OutElastic start at 1 - 1 = 0
// and InElastic arrive at 1.
float ElasticWave(float t, float period) {
    const float shift = period / 4.0f;
    return Portable::Sin((t - shift) * 2.0f * Math::PI / period);
}

float InElastic(float t) {
    // The formula only comes close to 0 here, giving about -0.0005 at t = 0, so the end is pinned.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -Portable::Pow(2.0f, 10.0f * (t - 1.0f)) * ElasticWave(t - 1.0f, kElasticPeriod);
}

float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Portable::Pow(2.0f, -10.0f * t) * ElasticWave(t, kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The wave is measured in u, which runs from -1 to 1. At u = 0 the wave is -1, so both halves
    // give 0.5 and join.
    const float period = kElasticPeriod * 1.5f;
    const float u = 2.0f * t - 1.0f;
    if (u < 0.0f) return -0.5f * Portable::Pow(2.0f, 10.0f * u) * ElasticWave(u, period);
    return 0.5f * Portable::Pow(2.0f, -10.0f * u) * ElasticWave(u, period) + 1.0f;
}

// Pinned at the start, where the power alone would leave 2^-10, about 0.001. OutExpo has the same
// gap at its end and pins that instead.
float InExpo(float t) { return t <= 0.0f ? 0.0f : Portable::Pow(2.0f, 10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - Portable::Pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? 0.5f * Portable::Pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * Portable::Pow(2.0f, 10.0f - 20.0f * t);
}

// Square root that tolerates rounding just below zero.
float SafeSqrt(float v) { return std::sqrt(std::max(v, 0.0f)); }

float Spring(float t) {
    // The clamp is needed: past 1 the base 1 - t turns negative, and a negative number has no real
    // power of 2.2.
    t = Math::Clamp01(t);
    return (Portable::Sin(t * Math::PI * (0.2f + 2.5f * t * t * t)) * Portable::Pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
}

}  // namespace

float Ease::Punch(float amplitude, float t) {
    // Pins both ends to rest. In between, a sine fades by 2^(-10t): a quarter wave in, at t =
    // 0.075, the result is about 0.59 of the amplitude.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    return amplitude * Portable::Pow(2.0f, -10.0f * t) * Portable::Sin(t * 2.0f * Math::PI / kElasticPeriod);
}

float Ease::Evaluate(EaseType type, float t) {
    switch (type) {
        case EaseType::easeInQuad: return t * t;
        case EaseType::easeOutQuad: return t * (2.0f - t);
        // In the in-out powers the factor is 2^(n-1), here 2 and then 4, 8 and 16, so that both
        // halves give 0.5 at t = 0.5: for the fifth power, 16 * 0.03125.
        case EaseType::easeInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case EaseType::easeInCubic: return t * t * t;
        case EaseType::easeOutCubic: return 1.0f - Portable::Pow(1.0f - t, 3.0f);
        case EaseType::easeInOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * Portable::Pow(1.0f - t, 3.0f);
        case EaseType::easeInQuart: return Portable::Pow(t, 4.0f);
        case EaseType::easeOutQuart: return 1.0f - Portable::Pow(1.0f - t, 4.0f);
        case EaseType::easeInOutQuart: return t < 0.5f ? 8.0f * Portable::Pow(t, 4.0f) : 1.0f - 8.0f * Portable::Pow(1.0f - t, 4.0f);
        case EaseType::easeInQuint: return Portable::Pow(t, 5.0f);
        case EaseType::easeOutQuint: return 1.0f - Portable::Pow(1.0f - t, 5.0f);
        case EaseType::easeInOutQuint:
            return t < 0.5f ? 16.0f * Portable::Pow(t, 5.0f) : 1.0f - 16.0f * Portable::Pow(1.0f - t, 5.0f);
        case EaseType::easeInSine: return 1.0f - Portable::Cos(t * Math::PI * 0.5f);
        case EaseType::easeOutSine: return Portable::Sin(t * Math::PI * 0.5f);
        case EaseType::easeInOutSine: return 0.5f * (1.0f - Portable::Cos(Math::PI * t));
        case EaseType::easeInExpo: return InExpo(t);
        case EaseType::easeOutExpo: return OutExpo(t);
        case EaseType::easeInOutExpo: return InOutExpo(t);
        // For t slightly above 1 the root's argument is negative; SafeSqrt takes it as 0 and the
        // curve gives 1, not NaN.
        case EaseType::easeInCirc: return 1.0f - SafeSqrt(1.0f - t * t);
        case EaseType::easeOutCirc: return SafeSqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseType::easeInOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - SafeSqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (SafeSqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case EaseType::linear: return t;
        case EaseType::spring: return Spring(t);
        case EaseType::easeInBounce: return InBounce(t);
        case EaseType::easeOutBounce: return OutBounce(t);
        // Each half plays a whole bounce at double speed and half height: t = 0.25 gives 0.5 *
        // InBounce(0.5), about 0.117.
        case EaseType::easeInOutBounce: return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case EaseType::easeInBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case EaseType::easeOutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case EaseType::easeInOutBack: {
            // Each half is drawn at half height, so the strength is raised to about 2.595 to keep
            // the swing near 0.1, as in the one-sided curves.
            const float s = kBackOvershoot * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
        }
        case EaseType::easeInElastic: return InElastic(t);
        case EaseType::easeOutElastic: return OutElastic(t);
        case EaseType::easeInOutElastic: return InOutElastic(t);
        // Ends at 0, so the overload taking start and end finishes back at `start`.
        case EaseType::punch: return Punch(1.0f, t);
    }
    // Reached only by a value that matches no case, which then behaves as linear.
    return t;
}

std::optional<EaseType> Ease::FromName(std::string_view name) {
    for (int i = 0; i < kEaseTypeCount; ++i)
        if (TweenText::EqualsIgnoreCase(kNames[static_cast<size_t>(i)], name)) return static_cast<EaseType>(i);
    return std::nullopt;
}

std::optional<EaseType> Ease::FromNumber(int number) {
    // Checked before the cast, so a number outside the table gives nullopt.
    if (number < 0 || number >= kEaseTypeCount) return std::nullopt;
    return static_cast<EaseType>(number);
}

std::string_view Ease::Name(EaseType type) {
    const int i = static_cast<int>(type);
    // The view points at a string literal, so it stays valid for the whole run.
    return i >= 0 && i < kEaseTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view("unknown");
}
