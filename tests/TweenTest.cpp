/*
 * Checks the rules shared by tweens: how options are read, when the clock runs, how a new tween
 * replaces a running one, how loops repeat and what ends a tween early. The tests watch one object
 * through its transform and the number of tweens still on it, which must fall to zero once a tween
 * has finished or been stopped. Most use linear easing, so the expected value is simply the share
 * of the time that has passed.
 */
#include "platform/core/Time.h"
#include "platform/log/LogCapture.h"
#include "platform/tween/Tween.h"
#include "support/EngineTest.h"

#include <vector>

namespace {

// Frames of an eighth of a second keep the tween clocks exact in float.
constexpr float kStep = 0.125f;

class Tweens : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mover = SceneObject::Create("mover");
    }
    // Turns seconds into whole frames; the added half keeps a quotient just below a whole number
    // from losing a frame.
    static void Play(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    float x() const { return mover->transform().position().x; }

    SceneObject* mover = nullptr;
};

TEST_F(Tweens, DefaultsToOneSecondOfEaseOutExpo) {
    ASSERT_TRUE(Tween::MoveTo(*mover, TweenArgs().Set("position", Vector3{10, 0, 0})));
    Play(0.5f);
    // Ease-out-expo at half time is 1 - 2^-5 = 0.96875, hence 9.6875 of 10.
    EXPECT_NEAR(x(), 9.6875f, 1e-3f);
    Play(0.5f);
    // The curve itself would end at 1 - 2^-10, about 9.99, so the last step must set the target
    // exactly.
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_EQ(Tween::Count(*mover), 0);
}

TEST_F(Tweens, TimeAndEaseAcceptEveryWayTheGameWritesThem) {
    struct Case {
        const char* what;
        TweenArgs args;
    };
    // The rows describe the same motion, 8 units in 2 s at an even pace, so one set of checks
    // serves them all. In the last row 8 units at speed 4 take 2 s and the time of 9 is ignored.
    const Case cases[] = {
        {"float time, ease by name", {{"position", Vector3{8, 0, 0}}, {"time", 2.0f}, {"easetype", "linear"}}},
        {"integer time", {{"position", Vector3{8, 0, 0}}, {"time", 2}, {"easetype", "linear"}}},
        {"ease by number", {{"position", Vector3{8, 0, 0}}, {"time", 2}, {"easetype", 21}}},
        {"ease as enum", {{"position", Vector3{8, 0, 0}}, {"time", 2}, {"easetype", EaseType::linear}}},
        {"keys in any case", {{"Position", Vector3{8, 0, 0}}, {"TIME", 2}, {"EaseType", "LINEAR"}}},
        {"speed replaces time", {{"position", Vector3{8, 0, 0}}, {"speed", 4}, {"time", 9}, {"easetype", "linear"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the second case would start at 8, where the first ended, and have no way to
        // go.
        mover->transform().SetPosition(Vector3::zero);
        ASSERT_TRUE(Tween::MoveTo(*mover, c.args));
        Play(1.0f);
        EXPECT_FLOAT_EQ(x(), 4.0f);
        EXPECT_EQ(Tween::Count(*mover), 1);
        Play(1.0f);
        EXPECT_FLOAT_EQ(x(), 8.0f);
        EXPECT_EQ(Tween::Count(*mover), 0);
    }
}

TEST_F(Tweens, DelayHoldsTheObjectAndTheStartPoseIsReadWhenItEnds) {
    Tween::MoveTo(*mover, {{"position", Vector3{4, 0, 0}}, {"time", 1}, {"delay", 0.5f}, {"easetype", "linear"}});
    Play(0.25f);
    mover->transform().SetPosition({2, 0, 0});  // moved by someone else while the tween waits
    Play(0.25f);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_EQ(Tween::Count(*mover), 1);
    Play(0.5f);
    // The path runs from 2, the position when the delay ended, to 4, so halfway is 3. A start read
    // at the call would give 2.
    EXPECT_FLOAT_EQ(x(), 3.0f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(x(), 4.0f);
}

TEST_F(Tweens, ANewMoveOrRotateTakesOverFromThePresentPose) {
    Tween::MoveTo(*mover, {{"position", Vector3{10, 0, 0}}, {"time", 1}, {"easetype", "linear"}});
    Tween::RotateTo(*mover, {{"rotation", Vector3{0, 0, 80}}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}});
    Play(0.5f);
    ASSERT_FLOAT_EQ(x(), 5.0f);
    ASSERT_NEAR(mover->transform().localEulerAngles().z, 40.0f, 1e-3f);

    Tween::MoveTo(*mover, {{"position", Vector3{0, 0, 0}}, {"time", 1}, {"easetype", "linear"}});
    Tween::RotateTo(*mover, {{"rotation", Vector3{0, 0, 0}}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}});
    // Still two, with no frame in between: each new tween has replaced the running one of its own
    // kind and left the other kind alone.
    EXPECT_EQ(Tween::Count(*mover), 2);
    Play(0.5f);
    // Halfway from the 5 it had reached to 0; a restart from the original pose would not give 2.5.
    EXPECT_FLOAT_EQ(x(), 2.5f);
    EXPECT_NEAR(mover->transform().localEulerAngles().z, 20.0f, 1e-3f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(Tween::Count(*mover), 0);
}

TEST_F(Tweens, LoopRestartsFromTheStartPose) {
    Tween::RotateBy(*mover, {{"x", 0.25f}, {"time", 1}, {"easetype", "linear"}, {"looptype", "loop"}});
    Play(0.5f);
    EXPECT_NEAR(mover->transform().localEulerAngles().x, 45.0f, 1e-2f);
    Play(0.75f);
    // 1.25 s in, the second round is a quarter done: 22.5 of 90 degrees. Carrying on from the end
    // of the first would give 112.5.
    EXPECT_NEAR(mover->transform().localEulerAngles().x, 22.5f, 1e-2f);
    Play(20.0f);
    EXPECT_EQ(Tween::Count(*mover), 1);
}

TEST_F(Tweens, PingPongPlaysBackAndForth) {
    Tween::ScaleTo(*mover, {{"scale", Vector3{2, 2, 2}}, {"time", 1.0f}, {"easetype", "linear"}, {"looptype", LoopType::pingPong}});
    // Samples fall on the middle and the end of each leg, so both turning points, 2 and 1, are met
    // exactly.
    const float expected[] = {1.5f, 2.0f, 1.5f, 1.0f, 1.5f};
    for (float scale : expected) {
        Play(0.5f);
        EXPECT_FLOAT_EQ(mover->transform().localScale().y, scale);
    }
}

TEST_F(Tweens, TimeScaleStopsTheClock) {
    Tween::MoveTo(*mover, Vector3{10, 0, 0}, 1.0f);
    Time::timeScale = 0.0f;
    Play(2.0f);
    // The time scale is global, so it goes back to normal before the checks.
    Time::timeScale = 1.0f;
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(Tween::Count(*mover), 1);
}

TEST_F(Tweens, StopWithTheirObject) {
    SceneObject* doomed = SceneObject::Create("doomed");
    int updates = 0;
    int completions = 0;
    // Both tweens share these callbacks, so one pair of counters covers the destroyed and the
    // deactivated object.
    const TweenArgs args{{"position", Vector3{10, 0, 0}},
                         {"onupdate", [&] { ++updates; }},
                         {"oncomplete", [&] { ++completions; }}};
    Tween::MoveTo(*doomed, args);
    Tween::MoveTo(*mover, args);
    Play(0.25f);
    Destroy(doomed);
    mover->SetActive(false);
    // Read before another frame runs: neither object may send even one more update.
    const int before = updates;
    Play(2.0f);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completions, 0);

    mover->SetActive(true);
    const float whereItStopped = x();
    Play(2.0f);
    // Switching the object on again does not resume the tween; it is gone, not paused.
    EXPECT_FLOAT_EQ(x(), whereItStopped);
    EXPECT_EQ(Tween::Count(*mover), 0);
}

TEST_F(Tweens, StopHaltsEveryTweenOfTheObjectWhereItIs) {
    Tween::MoveTo(*mover, {{"position", Vector3{10, 0, 0}}, {"easetype", "linear"}});
    Tween::ScaleTo(*mover, Vector3{3, 3, 3}, 1.0f);
    Play(0.5f);
    Tween::Stop(*mover);
    EXPECT_EQ(Tween::Count(*mover), 0);
    Play(1.0f);
    EXPECT_FLOAT_EQ(x(), 5.0f);
}

TEST_F(Tweens, BadOptionsAreReportedByName) {
    LogCapture log;
    // Missing or unreadable required values make the call return false; faults in optional ones
    // are only logged.
    EXPECT_FALSE(Tween::MoveTo(*mover, {{"time", 1}}));
    EXPECT_TRUE(log.AnyLineContains("'position'"));
    EXPECT_FALSE(Tween::ValueTo(*mover, {{"from", Vector2{0, 0}}}));
    EXPECT_TRUE(log.AnyLineContains("'from' and 'to'"));

    // A bad ease, a misspelt key or a method name instead of a callback: the move still runs.
    EXPECT_TRUE(Tween::MoveTo(*mover, {{"position", Vector3{1, 0, 0}}, {"easetype", "easeInWobble"}, {"tiem", 3}, {"oncomplete", "DestroyObj"}}));
    EXPECT_TRUE(log.AnyLineContains("easeInWobble"));
    EXPECT_TRUE(log.AnyLineContains("'tiem'"));
    EXPECT_TRUE(log.AnyLineContains("DestroyObj"));
    // One second is enough because the misspelt key is ignored and the default time applies, not
    // 3.
    Play(1.0f);
    EXPECT_FLOAT_EQ(x(), 1.0f);

    EXPECT_FALSE(Tween::MoveTo(*mover, {{"position", "far away"}}));
    EXPECT_TRUE(log.AnyLineContains("'position' is a string"));

    mover->SetActive(false);
    EXPECT_FALSE(Tween::MoveTo(*mover, Vector3::one, 1.0f));
    EXPECT_TRUE(log.AnyLineContains("'mover' is inactive"));
}

}  // namespace
