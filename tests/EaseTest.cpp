/*
 * Checks the easing curves as plain functions of a time from 0 to 1, and the lookup of a curve by
 * number or name. Hand-worked points pin down the formulas, a loop over all types checks where
 * they start and end, and sampling shows which ones leave the range between. The lookup must stay
 * stable because stored level data refers to curves by these numbers and names.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Ease, KnownPoints) {
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // Examples of the arithmetic: easeInOutQuint at 0.75 is 1 - 16 * 0.25^5 = 0.984375, easeInSine
    // at a third is 1 - cos(30°), and easeInBounce at 0.5 is 1 minus easeOutBounce at 0.5, or 1 -
    // 0.765625.
    const Case cases[] = {
        {EaseType::easeInQuad, 0.5f, 0.25f},       {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::linear, 0.3f, 0.3f},            {EaseType::easeInOutCubic, 0.25f, 0.0625f},
        {EaseType::easeOutCubic, 0.5f, 0.875f},    {EaseType::easeInQuart, 0.5f, 0.0625f},
        {EaseType::easeInOutQuint, 0.75f, 0.984375f}, {EaseType::easeOutCirc, 0.5f, 0.8660254f},
        {EaseType::easeInOutSine, 0.5f, 0.5f},     {EaseType::easeInSine, 1.0f / 3.0f, 0.1339746f},
        {EaseType::easeInExpo, 0.5f, 0.03125f},    {EaseType::easeOutExpo, 0.5f, 0.96875f},
        {EaseType::easeOutBounce, 0.5f, 0.765625f}, {EaseType::easeOutBounce, 1.0f, 1.0f},
        {EaseType::easeInBounce, 0.5f, 0.234375f}, {EaseType::easeInBack, 0.5f, -0.0876975f},
        {EaseType::easeOutBack, 0.5f, 1.0876975f}, {EaseType::easeInOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 1e-5f) << Ease::Name(c.type) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromStartToEndExceptPunchWhichReturnsHome) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        const float home = type == EaseType::punch ? 0.0f : 1.0f;
        EXPECT_NEAR(Ease::Evaluate(type, 0.0f), 0.0f, 1e-5f) << Ease::Name(type);
        EXPECT_NEAR(Ease::Evaluate(type, 1.0f), home, 1e-5f) << Ease::Name(type);
        // The longer form maps the curve onto a start and an end value, here 10 and 30; punch
        // comes back to 10.
        EXPECT_NEAR(Ease::Evaluate(type, 10.0f, 30.0f, 1.0f), type == EaseType::punch ? 10.0f : 30.0f, 1e-4f)
            << Ease::Name(type);
    }
}

TEST(Ease, OvershootingCurvesLeaveTheRangeOnTheWay) {
    // Lowest and highest value over 199 points strictly between start and end; both begin at 0, so
    // a curve that never dips reports a low of 0.
    auto extremes = [](EaseType type) {
        float lo = 0.0f, hi = 0.0f;
        for (int i = 1; i < 200; ++i) {
            const float v = Ease::Evaluate(type, static_cast<float>(i) / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes(EaseType::easeOutElastic).second, 1.1f);
    EXPECT_LT(extremes(EaseType::easeInElastic).first, -0.1f);
    EXPECT_GT(extremes(EaseType::spring).second, 1.05f);
    EXPECT_GT(extremes(EaseType::easeOutBack).second, 1.05f);
    const auto [punchLow, punchHigh] = extremes(EaseType::punch);
    EXPECT_GT(punchHigh, 0.5f);
    EXPECT_LT(punchLow, -0.1f);
    // The amplitude only scales the punch: 45 times the size at the same time gives 45 times the
    // value.
    EXPECT_NEAR(Ease::Punch(45.0f, 0.075f), 45.0f * Ease::Punch(1.0f, 0.075f), 1e-4f);
}

TEST(Ease, NumberedAndNamedAsLevelDataStoresThem) {
    EXPECT_EQ(Ease::FromNumber(0), EaseType::easeInQuad);
    EXPECT_EQ(Ease::FromNumber(17), EaseType::easeInOutExpo);
    EXPECT_EQ(Ease::FromNumber(21), EaseType::linear);
    EXPECT_EQ(Ease::FromNumber(26), EaseType::easeInBack);
    EXPECT_EQ(Ease::FromNumber(29), EaseType::easeInElastic);
    EXPECT_EQ(Ease::FromNumber(32), EaseType::punch);
    EXPECT_EQ(Ease::FromNumber(33), std::nullopt);
    EXPECT_EQ(Ease::FromNumber(-1), std::nullopt);
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        EXPECT_EQ(Ease::FromName(Ease::Name(type)), type) << i;
    }
    // Names are matched without regard to case.
    EXPECT_EQ(Ease::FromName("EASEINOUTEXPO"), EaseType::easeInOutExpo);
    EXPECT_EQ(Ease::FromName("pingPong"), std::nullopt);
}

}  // namespace
