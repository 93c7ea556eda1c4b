#include "sound/CoinChimeRun.h"
#include "sound/EngineRevs.h"

#include <gtest/gtest.h>

namespace {

// Within a gear the note climbs with the speed; at a shift it drops back to a higher gear's
// start; off the throttle it sinks below what the same speed gives on it.
TEST(EngineRevsTest, TheNoteClimbsThroughEachGearAndSinksOffTheThrottle) {
    const float top = 150.0f;
    struct Case {
        float share;
        int gear;
    };
    float last = 0.0f;
    int lastGear = 1;
    // Through each gear and either side of every shift.
    for (const Case& c : {Case{0.0f, 1}, Case{0.08f, 1}, Case{0.155f, 1}, Case{0.165f, 2}, Case{0.315f, 2},
                          Case{0.325f, 3}, Case{0.515f, 3}, Case{0.525f, 4}, Case{0.755f, 4}, Case{0.765f, 5},
                          Case{1.0f, 5}}) {
        const EngineRevs revs = EngineRevs::For(c.share * top, top, 1.0f);
        EXPECT_EQ(revs.gear, c.gear) << c.share;
        if (revs.gear == lastGear) EXPECT_GE(revs.Frequency(), last) << c.share;
        else EXPECT_LT(revs.Frequency(), last) << c.share;
        last = revs.Frequency();
        lastGear = revs.gear;
    }
    EXPECT_FLOAT_EQ(EngineRevs::For(0.0f, top, 0.0f).Frequency(), EngineRevs::kIdleHz);
    EXPECT_FLOAT_EQ(EngineRevs::For(top, top, 1.0f).Frequency(), EngineRevs::kRedLineHz);
    EXPECT_LT(EngineRevs::For(0.6f * top, top, 0.0f).Frequency(), 0.7f * EngineRevs::For(0.6f * top, top, 1.0f).Frequency());
    EXPECT_EQ(EngineRevs::For(-20.0f, top, 1.0f).gear, EngineRevs::For(20.0f, top, 1.0f).gear) << "reversing";
    EXPECT_FLOAT_EQ(EngineRevs::For(50.0f, 0.0f, 1.0f).Frequency(), EngineRevs::kIdleHz) << "no top speed";
}

// A quick run climbs and never repeats a note within the two octaves; a pause starts it again.
TEST(CoinChimeRunTest, AQuickRunClimbsAndAPauseStartsItAgain) {
    CoinChimeRun run;
    EXPECT_FLOAT_EQ(run.Next(1.0), 1.0f);
    float last = 1.0f;
    double t = 1.0;
    for (int k = 1; k < CoinChimeRun::kSteps; ++k) {
        t += 0.05;
        const float pitch = run.Next(t);
        EXPECT_GT(pitch, last) << k;
        last = pitch;
    }
    EXPECT_FLOAT_EQ(last, 4.0f) << "two octaves up";
    EXPECT_FLOAT_EQ(run.Next(t + 0.05), 1.0f) << "and round again";
    EXPECT_GT(run.Next(t + 0.1), 1.0f);
    EXPECT_FLOAT_EQ(run.Next(t + 0.1 + CoinChimeRun::kRunGap + 0.01), 1.0f) << "after a pause";
}

}  // namespace
