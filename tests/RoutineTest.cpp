/*
 * Checks how routines and delayed calls of a behaviour advance with the frames, the time scale and
 * the life of their object. Runner's routines leave a mark or count a frame after each wait, and
 * the tests start them, run a number of frames and look at what has been recorded. A routine runs
 * up to its first wait as soon as it is started, so its counts are one ahead of the frames run.
 */
#include "platform/core/Time.h"
#include "support/EngineTest.h"

#include <vector>

namespace {
// Waits and Realtime record the clock they waited on, while Child and Parent record step numbers,
// so that the order of marks shows which routine went on first.
struct Runner : Behaviour<Runner> {
    std::vector<double> marks;
    int frames = 0;
    bool flag = false;

    Routine Waits(float seconds) {
        co_await WaitSeconds{seconds};
        marks.push_back(Time::time);
    }
    Routine Realtime(float seconds) {
        co_await WaitRealSeconds{seconds};
        marks.push_back(Time::realTime);
    }
    Routine CountFrames() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    Routine Child() {
        co_await WaitSeconds{0.5f};
        marks.push_back(1);
    }
    // Goes on past Child only when that has ended, then holds until flag is set from outside.
    Routine Parent() {
        co_await Child();
        marks.push_back(2);
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back(3);
    }
};
}  // namespace

using Routines = EngineTest;

TEST_F(Routines, GameTimeWaitsFollowTimeScale) {
    auto* r = SceneObject::Create("r")->AddComponent<Runner>();
    Time::timeScale = 1.5f;
    r->StartRoutine(r->Waits(1.5f));
    r->StartRoutine(r->Realtime(1.5f));
    // At 60 frames a second and scale 1.5, the game-time wait of 1.5 s ends after 60 frames and
    // the real-time one after 90. The checks come at 59, 61 and 91, to leave room for rounding.
    RunFrames(59);
    EXPECT_TRUE(r->marks.empty());
    RunFrames(2);
    ASSERT_EQ(r->marks.size(), 1u) << "1.5 s of game time passes in one real second";
    RunFrames(30);
    EXPECT_EQ(r->marks.size(), 2u) << "real-time wait ends after 1.5 real seconds";
}

TEST_F(Routines, TimeScaleZeroHoldsGameTimeWaits) {
    auto* r = SceneObject::Create("r")->AddComponent<Runner>();
    Time::timeScale = 0.0f;
    r->StartRoutine(r->Waits(0.1f));
    r->StartRoutine(r->CountFrames());
    RunFrames(100);
    EXPECT_TRUE(r->marks.empty());
    // One count at the start and one for each of the 100 frames.
    EXPECT_EQ(r->frames, 101) << "frame waits still advance";
}

TEST_F(Routines, NestedRoutineAndCondition) {
    auto* r = SceneObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Parent());
    // The child's 0.5 s are 30 frames; one more lets Parent reach its wait for the flag.
    RunFrames(31);
    EXPECT_EQ(r->marks, (std::vector<double>{1, 2}));
    r->flag = true;
    RunFrames(1);
    EXPECT_EQ(r->marks, (std::vector<double>{1, 2, 3}));
}

TEST_F(Routines, EndWithDeactivationAndDestruction) {
    auto* r = SceneObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->CountFrames());
    RunFrames(3);
    r->sceneObject().SetActive(false);
    r->sceneObject().SetActive(true);
    RunFrames(3);
    // One count at the start and three from the first frames. Switching the object off ended the
    // routine, and switching it on again does not bring it back.
    EXPECT_EQ(r->frames, 4);
    r->StartRoutine(r->CountFrames());
    EXPECT_EQ(Engine::Get().routines().runningCount(), 1u);
    Destroy(&r->sceneObject());
    RunFrames(2);
    EXPECT_EQ(Engine::Get().routines().runningCount(), 0u);
}

TEST_F(Routines, StopAllFromInsideTheRoutine) {
    struct SelfStopper : Behaviour<SelfStopper> {
        int steps = 0;
        Routine Run() {
            for (;;) {
                // The third step comes in the second frame. The routine is still inside its own
                // body here and runs on to the next wait, from which it must not be resumed.
                if (++steps == 3) StopAllRoutines();
                co_await NextFrame{};
            }
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    RunFrames(10);
    EXPECT_EQ(s->steps, 3);
}

TEST_F(Routines, CallsByNameAndCancel) {
    struct Caller : Behaviour<Caller> {
        int hits = 0;
        void Awake() override { RegisterMethod("Hit", [this] { ++hits; }); }
    };
    auto* c = SceneObject::Create("c")->AddComponent<Caller>();
    Time::timeScale = 1.5f;
    c->CallAfter("Hit", 1.5f);
    c->CallAfter([c] { c->hits += 10; }, 3.0f);
    // At scale 1.5 the named call is due after 60 frames and the other after 120. Cancelling at
    // frame 61 drops the second, or hits would end at 11.
    RunFrames(59);
    EXPECT_EQ(c->hits, 0);
    EXPECT_TRUE(c->IsCallPending("Hit"));
    RunFrames(2);
    EXPECT_EQ(c->hits, 1);
    c->CancelCalls();
    RunFrames(120);
    EXPECT_EQ(c->hits, 1);
}
