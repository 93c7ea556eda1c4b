/*
 * Runs the moving traps frame by frame and compares their poses with the easing curves they should
 * follow. The fixture sets up a trap under a holder and counts frames, so a test can name moments
 * in seconds. Most timing checks rest on one rule: a trap's pause is counted from the start of a
 * move, and a new move takes over from one still running. Later tests add physics bodies, the
 * detector that reacts to hitting a trap, and a level built from JSON.
 */
#include "race/GameConstants.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/track/BuiltTrack.h"
#include "scenes/track/TrackBuilder.h"
#include "support/EngineTest.h"
#include "track/BarrierTrap.h"
#include "track/HammerTrap.h"
#include "track/RotatingTrap.h"
#include "track/SlidingTrap.h"
#include "track/TrapCollisionDetector.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

// The frame length the tests reckon with; RunTo's times are right only while RunFrames advances
// the game by this much per frame.
constexpr float kFrame = 1.0f / 60.0f;

// Shared set-up for the trap tests. frames_ counts only the frames run through RunTo, so a test
// that calls RunFrames directly should not mix the two without allowing for the difference.
class TrapsTest : public EngineTest {
protected:
    // Runs whole frames up to `seconds` of game time since the test began or the clock was restarted.
    void RunTo(float seconds) {
        // Rounded rather than cut off, so that 0.3 s gives 18 frames even if the division lands
        // just under, and times summed up in a loop still hit the intended frame.
        const int target = static_cast<int>(std::lround(seconds / kFrame));
        // Times are absolute: RunTo(0.3f) followed by RunTo(0.5f) runs 18 frames and then 12. Call
        // it with rising times.
        RunFrames(target - frames_);
        frames_ = std::max(frames_, target);
    }
    // Resets the count only; the engine's time, routines and tweens carry on.
    void RestartClock() { frames_ = 0; }

    // The trap's body under a holder turned and placed as a level would, enabled once its
    // fields are set, as a level's scene enables it.
    template <class T>
    T* Trap(const std::function<void(T&)>& configure = {}, const Vector3& at = {0, 1, 0},
            const Quaternion& holderRotation = Quaternion::Euler(0, 90, 0)) {
        // The default yaw of 90 points the body's right along world -z, so a trap that moved or
        // turned along world axes by mistake would be noticed.
        SceneObject* holder = SceneObject::Create("Holder");
        holder->transform().SetPositionAndRotation(at, holderRotation);
        SceneObject* body = holder->CreateChild("Body");
        body->SetActive(false);
        T* trap = body->AddComponent<T>();
        // The callback may also add colliders, a Rigidbody or children, which are then in place
        // before the trap first runs.
        if (configure) configure(*trap);
        body->SetActive(true);
        return trap;
    }

    // Counts the routines of the whole engine, not of one trap, so the exact counts below hold
    // only because nothing else in those tests runs one.
    static size_t Routines() { return Engine::Get().routines().runningCount(); }
    // Degrees left to the open pose, 45 about local z; zero means fully open. Closed is the
    // counterpart for the shut pose. Both read the local rotation, which leaves out the holder's
    // turn.
    static float Tilt(const Transform& t) { return Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 45)); }
    static float Closed(const Transform& t) { return Quaternion::Angle(t.localRotation(), Quaternion::identity); }

    int frames_ = 0;
};

// With a pause of 1.5 s and moves of 1 s, the boom opens from 0 to 1 s, closes from 1.5 to 2.5 s
// and opens again from 3 to 4 s. The samples lie 0.05 s either side of these moments.
TEST_F(TrapsTest, BarrierTiltsOpenAboutItsOwnForwardAxisAndClosesAfterItsPause) {
    BarrierTrap* barrier = Trap<BarrierTrap>([](BarrierTrap& b) { b.secondsTillNextExecute = 1.5f; });
    const Transform& boom = barrier->transform();

    // On the slow-fast-slow curve the boom has barely lifted after 0.3 s and is halfway at 0.5 s.
    RunTo(0.3f);
    EXPECT_NEAR(Closed(boom), 45.0f * Ease::Evaluate(EaseType::easeInOutExpo, 0.3f), 0.2f);
    RunTo(0.5f);
    EXPECT_NEAR(Closed(boom), 22.5f, 0.2f);
    RunTo(1.05f);
    EXPECT_LT(Tilt(boom), 0.1f) << "open within the library's default second";
    RunTo(1.45f);
    EXPECT_LT(Tilt(boom), 0.1f) << "holds open through the pause";
    RunTo(2.55f);
    EXPECT_LT(Closed(boom), 0.1f) << "closed a second after the pause";
    RunTo(2.95f);
    EXPECT_LT(Closed(boom), 0.1f);
    RunTo(4.05f);
    EXPECT_LT(Tilt(boom), 0.1f) << "the next cycle";
    RunTo(12.0f);
    EXPECT_EQ(Routines(), 1u) << "each cycle ends the one before";
}

// One timing and drop length. The pauses used are longer than the hammer's 2.5 s move, so no move
// is cut short.
struct HammerCase {
    float pause;
    float length;
};

class HammerTrapTest : public TrapsTest, public testing::WithParamInterface<HammerCase> {};

TEST_P(HammerTrapTest, DropsItsLengthAndReturnsToItsHeightWhenThePauseOutlastsAMove) {
    const HammerCase c = GetParam();
    const Vector3 start{2, 6, -3};
    HammerTrap* hammer = Trap<HammerTrap>(
        [&](HammerTrap& h) {
            h.secondsTillNextExecute = c.pause;
            h.length = c.length;
        },
        start);
    const Transform& weight = hammer->transform();

    // Just after the 2.5 s drop ends and, even with the 2.6 s pause, just before the lift begins.
    RunTo(2.55f);
    EXPECT_LT(Vector3::Distance(weight.position(), start - Vector3(0, c.length, 0)), 1e-3f) << "dropped";
    RunTo(c.pause + 2.55f);
    EXPECT_LT(Vector3::Distance(weight.position(), start), 1e-3f) << "lifted back";
    // A cycle is two pauses, one for the drop and one for the lift, so with a pause of 3 s this is
    // 18 s and one frame. The next drop may have just begun, hence the looser tolerance.
    RunTo(3.0f * 2.0f * c.pause + 0.02f);
    EXPECT_LT(Vector3::Distance(weight.position(), start), 1e-2f) << "no drift over three cycles";
}

// A pause of 2.6 s is barely longer than the move, and a length of zero must leave the weight
// where it hangs.
INSTANTIATE_TEST_SUITE_P(Pauses, HammerTrapTest,
                         testing::Values(HammerCase{3.0f, 5.0f}, HammerCase{2.6f, 4.0f}, HammerCase{3.0f, 0.0f}));

TEST_F(TrapsTest, HammerPausedLessThanAMoveDriftsByTheSameStepEachCycle) {
    constexpr float kPause = 2.0f;
    constexpr float kLength = 5.0f;
    const Vector3 start{0, 6, 0};
    HammerTrap* hammer = Trap<HammerTrap>(
        [](HammerTrap& h) {
            h.secondsTillNextExecute = kPause;
            h.length = kLength;
        },
        start);

    // Each move is taken over at 80 % of its 2.5 s and the next starts where it got to, so
    // every cycle adds what the lift's curve gained there less what the drop's had.
    const float step =
        kLength * (Ease::Evaluate(EaseType::easeInBack, 0.8f) - Ease::Evaluate(EaseType::easeInElastic, 0.8f));
    float previous = 0.0f;
    for (int cycle = 1; cycle <= 4; ++cycle) {
        RunTo(cycle * 2.0f * kPause - kFrame);  // the lift's last frame before the next drop
        const Vector3 at = hammer->transform().position();
        // The expected point borrows the measured height, so only sideways drift counts.
        EXPECT_LT(Vector3::Distance(at, {start.x, at.y, start.z}), 1e-4f) << "straight up and down";
        // The first pass has no earlier height to subtract, so it only records one.
        if (cycle > 1) {
            EXPECT_NEAR(at.y - previous, step, 0.01f) << "cycle " << cycle;
        }
        previous = at.y;
    }
    EXPECT_GT(previous - start.y, 5.0f) << "well off its height after four cycles";
}

TEST_F(TrapsTest, SlidingTrapWithTheDefaultPauseIsTakenOverLongBeforeTheEndOfEachSlide) {
    const Vector3 start{0, 1, 0};
    constexpr float kLength = 10.0f;
    // The pause is left at its default of 3 s, which the expected positions below depend on.
    SlidingTrap* sliding = Trap<SlidingTrap>([](SlidingTrap& s) { s.length = kLength; }, start);
    const Transform& block = sliding->transform();
    const Vector3 right = block.right();
    ASSERT_LT(Vector3::Distance(right, Vector3(0, 0, -1)), 1e-4f) << "the holder's turn sets the slide's axis";

    // The first slide heads to the body's left on the 10 s ease-in curve.
    RunTo(2.95f);
    // Ease-in is the square of the elapsed share: 2.95 s of 10 gives 0.295, so about 0.87 of the
    // 10 units.
    const float out = 0.295f * 0.295f * kLength;
    EXPECT_LT(Vector3::Distance(block.position(), start - right * out), 0.02f);

    // Every slide is cut at 3 s of its 10, so the body keeps to a short stretch left of its
    // start instead of travelling the length.
    float leftmost = 0.0f;
    float rightmost = 0.0f;
    // Steps of 0.25 s are exact in floating point, so the samples fall on every 3 s turning point
    // up to and including 18 s.
    for (float t = 3.0f; t <= 18.0f; t += 0.25f) {
        RunTo(t);
        const Vector3 offset = block.position() - start;
        // Takes away the part of the offset that lies along right; whatever is left is movement
        // off the axis.
        EXPECT_LT(Vector3::Distance(offset, right * Vector3::Dot(offset, right)), 1e-4f) << "along its right axis";
        leftmost = std::min(leftmost, Vector3::Dot(offset, right));
        rightmost = std::max(rightmost, Vector3::Dot(offset, right));
    }
    // At the cut the slide has covered 0.3 squared, or 0.09, of its length: 0.9 units. Out and
    // back use the same curve and are cut at the same point, so they cancel, unlike the hammer's
    // two different curves.
    EXPECT_NEAR(leftmost, -0.09f * kLength, 0.02f);
    EXPECT_LT(rightmost, 0.02f);
}

TEST_F(TrapsTest, WithoutAPauseEachMoveIsTakenOverAtOnceAndTheBodyBarelyMoves) {
    BarrierTrap* barrier = Trap<BarrierTrap>();
    HammerTrap* hammer = Trap<HammerTrap>([](HammerTrap& h) { h.length = 5.0f; }, {10, 6, 0});
    SlidingTrap* sliding = Trap<SlidingTrap>(
        [](SlidingTrap& s) {
            // Has to be set to zero here, since this trap's default is 3 s; the other two are left
            // at theirs.
            s.secondsTillNextExecute = 0.0f;
            s.length = 5.0f;
        },
        {20, 1, 0});
    float tilt = 0.0f;
    float drop = 0.0f;
    float slide = 0.0f;
    for (float t = 0.1f; t <= 3.0f; t += 0.1f) {
        RunTo(t);
        tilt = std::max(tilt, Closed(barrier->transform()));
        drop = std::max(drop, Vector3::Distance(hammer->transform().position(), {10, 6, 0}));
        slide = std::max(slide, Vector3::Distance(sliding->transform().position(), {20, 1, 0}));
    }
    // Each move gets one frame of its curve, so the body only creeps, well short of its travel.
    EXPECT_LT(tilt, 4.5f);
    // The limits are a tenth of the full travel: 0.5 of 5 units here and 4.5 of 45 degrees for the
    // boom.
    EXPECT_LT(drop, 0.5f);
    EXPECT_LT(slide, 0.5f);
}

struct RotatingCase {
    RotatingTrap::RotationVector axis;
    std::optional<EaseType> type;  // the component's default when empty
};

class RotatingTrapTest : public TrapsTest, public testing::WithParamInterface<RotatingCase> {};

TEST_P(RotatingTrapTest, AQuarterTurnAboutItsOwnAxisEveryStepThenBackToTheStartPose) {
    const RotatingCase c = GetParam();
    Vector3 unit;
    // Uses the enum value as a component index, so RotationVector must keep x, y and z in the
    // order of Vector3.
    unit[static_cast<int>(c.axis)] = 1.0f;
    // Rotated in place first, so turning about world axes would show.
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* bar = holder->CreateChild("Bar");
    const Quaternion start = Quaternion::Euler(30, 20, 0);
    bar->transform().SetLocalRotation(start);
    bar->SetActive(false);
    auto* rotating = bar->AddComponent<RotatingTrap>();
    // A share of a full turn, so 0.25 is the 90 degrees used in turnedAt.
    rotating->rotatingAngle = 0.25f;
    rotating->rotationVector = c.axis;
    if (c.type) rotating->type = *c.type;
    bar->SetActive(true);
    const Transform& t = bar->transform();
    // Names the default the component is expected to have when the case sets no type.
    const EaseType ease = c.type.value_or(EaseType::easeInQuad);
    // Angle between the bar and where it should be after that many seconds of a 3 s step. Halfway,
    // the linear case expects 45 degrees and the default ease-in 22.5. Multiplying the turn on the
    // right of start applies it about the bar's own axes.
    const auto turnedAt = [&](float seconds) {
        const float degrees = 90.0f * Ease::Evaluate(ease, seconds / 3.0f);
        return Quaternion::Angle(t.localRotation(), start * Quaternion::Euler(unit * degrees));
    };

    RunTo(1.5f);
    EXPECT_LT(turnedAt(1.5f), 0.2f) << "halfway through its 3 s step";
    RunTo(2.95f);
    EXPECT_LT(turnedAt(2.95f), 0.2f);
    RunTo(3.05f);
    // Takes the time within the second step: 3.05 - 3 = 0.05 s, measured from the start pose again
    // rather than from the quarter turn.
    EXPECT_LT(turnedAt(0.05f), 0.2f) << "jumped back to the start pose and turning again";
    RunTo(4.5f);
    EXPECT_LT(turnedAt(1.5f), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Axes, RotatingTrapTest,
                         testing::Values(RotatingCase{RotatingTrap::x, std::nullopt},
                                         RotatingCase{RotatingTrap::y, EaseType::linear},
                                         RotatingCase{RotatingTrap::z, EaseType::easeOutCubic}));

TEST_F(TrapsTest, RotatingTrapLeavesItsSpinToTheTweensWhenDisabledAndAsksAgainWhenEnabled) {
    RotatingTrap* rotating = Trap<RotatingTrap>();
    SceneObject& bar = rotating->sceneObject();
    RunTo(1.0f);
    rotating->SetEnabled(false);
    const Quaternion atDisable = bar.transform().localRotation();
    RunTo(1.5f);
    EXPECT_GT(Quaternion::Angle(bar.transform().localRotation(), atDisable), 1.0f) << "still spinning";
    rotating->SetEnabled(true);
    // Checked without running a frame in between, so the old tween must be replaced during the
    // enable itself, not left to run beside the new one.
    EXPECT_EQ(Tween::Count(bar), 1) << "the new request takes over from the old";
}

TEST_F(TrapsTest, BarrierDisabledWhileOpenStaysOpenAndStartsAgainWithItsOpeningMove) {
    BarrierTrap* barrier = Trap<BarrierTrap>([](BarrierTrap& b) { b.secondsTillNextExecute = 1.5f; });
    const Transform& boom = barrier->transform();
    // The boom has been open since 1 s and its closing move is not due until 1.5 s, so disabling
    // falls between two moves.
    RunTo(1.2f);
    barrier->SetEnabled(false);
    EXPECT_EQ(Routines(), 0u);
    RunTo(5.0f);
    EXPECT_LT(Tilt(boom), 0.1f) << "the closing move never came";

    barrier->SetEnabled(true);
    // The count stands at 300 frames here, and RunTo(1.45f) would otherwise ask for 87 - 300
    // frames. Zeroing it also lets the times below be read from the moment of enabling.
    RestartClock();
    RunTo(1.45f);
    EXPECT_LT(Tilt(boom), 0.1f) << "already where the opening move aims";
    RunTo(2.55f);
    EXPECT_LT(Closed(boom), 0.1f);
    EXPECT_EQ(Routines(), 1u);
}

// Only the slide is cut off in mid-move. The hammer is disabled at 2.8 s, after its 2.5 s drop and
// before the lift due at 3 s, so it shows that no further move starts.
TEST_F(TrapsTest, DisablingStopsTheCycleButLeavesAMoveUnderWayToFinish) {
    HammerTrap* hammer = Trap<HammerTrap>(
        [](HammerTrap& h) {
            h.secondsTillNextExecute = 3.0f;
            h.length = 5.0f;
        },
        {0, 6, 0});
    SlidingTrap* sliding = Trap<SlidingTrap>(
        [](SlidingTrap& s) {
            s.type = EaseType::linear;
            s.length = 8.0f;
        },
        {20, 1, 0});
    // Worked out before any frame runs. Right is world -z under the default holder, so the slide
    // to the left ends at z = 8.
    const Vector3 slideEnd = Vector3(20, 1, 0) - sliding->transform().right() * 8.0f;

    RunTo(1.0f);
    sliding->SetEnabled(false);
    RunTo(2.8f);
    hammer->SetEnabled(false);
    EXPECT_EQ(Routines(), 0u);
    RunTo(14.0f);
    // Dropped 5 from a height of 6, it stays at 1.
    EXPECT_LT(Vector3::Distance(hammer->transform().position(), {0, 1, 0}), 1e-3f) << "no lift";
    EXPECT_LT(Vector3::Distance(sliding->transform().position(), slideEnd), 1e-3f) << "its slide ran the whole 10 s";
}

TEST_F(TrapsTest, OpeningBarrierLiftsACrateLyingOnItsBoom) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    SceneObject* crate = SceneObject::Create("Crate");
    // The arm is 0.6 thick around y = 1, so its top is at 1.3, exactly where the underside of this
    // 1 unit crate lies.
    crate->transform().SetPosition({6, 1.8f, 0});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    crate->AddComponent<Rigidbody>();
    // As a level builds a barrier: a kinematic hinge with the boom's collider reaching right.
    BarrierTrap* barrier = Trap<BarrierTrap>(
        [](BarrierTrap& b) {
            b.secondsTillNextExecute = 3.0f;
            b.sceneObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
            SceneObject* arm = b.sceneObject().CreateChild("Arm");
            arm->transform().SetLocalPosition({4, 0, 0});
            arm->AddComponent<BoxCollider>()->SetSize({8, 0.6f, 1});
        },
        {0, 1, 0}, Quaternion::identity);

    float highest = 0.0f;
    // Sixty frames are the one second the opening takes. The highest point is kept because the
    // crate may slide off the tilted boom before the end.
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        highest = std::max(highest, crate->transform().position().y);
    }
    EXPECT_LT(Tilt(barrier->transform()), 0.1f);
    // Six units out, a boom at 45 degrees reaches 1 + 6 * sin 45, about 5.2, so 4 leaves room for
    // the crate slipping.
    EXPECT_GT(highest, 4.0f) << "carried up by the boom, not left hanging where it lay";
}

TEST_F(TrapsTest, SlidingBlockWakesAndShovesACrateAsleepInItsWay) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    SceneObject* crate = SceneObject::Create("Crate");
    crate->transform().SetPosition({-3, 0.5f, 0});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto* crateBody = crate->AddComponent<Rigidbody>();
    // The crate must be asleep before the block exists; otherwise the test would not show that a
    // moving kinematic body wakes it.
    RunFrames(180);
    ASSERT_TRUE(crateBody->IsSleeping());

    // Slides 1 m/s to its left, which is -x here, for the whole of its 10 s.
    SlidingTrap* sliding = Trap<SlidingTrap>(
        [](SlidingTrap& s) {
            // As long as the slide itself, so no other move takes over during the 5 s that are
            // watched.
            s.secondsTillNextExecute = 10.0f;
            s.type = EaseType::linear;
            s.length = 10.0f;
            s.sceneObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
            s.sceneObject().AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        },
        {0, 1, 0}, Quaternion::identity);
    RunFrames(300);
    EXPECT_NEAR(sliding->transform().position().x, -5.0f, 0.05f);
    // After 5 s the block's centre is at -5 and its left face at -6, so a crate pushed by it has
    // its centre near -6.5 or beyond. It began at -3 and was met after about 1.5 s.
    EXPECT_LT(crate->transform().position().x, -6.4f) << "pushed ahead of the block";
}

// The parameter is the tag of the block the car lands on, so the same fall is run with a trap and
// with an ordinary object.
class TrapCollisionDetectorTest : public TrapsTest, public testing::WithParamInterface<const char*> {};

TEST_P(TrapCollisionDetectorTest, GlowsForItsTimeOnlyAfterHittingATrap) {
    const std::string tag = GetParam();
    // SetTag refuses a tag the scene does not know, so without this the block would keep its old
    // tag and the trap case would fail.
    SceneManager::GetActiveScene().AddTag(Tag::kTrap);
    SceneObject* block = SceneObject::Create("Block");
    block->transform().SetPosition({0, 0.5f, 0});
    block->SetTag(tag);
    block->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    block->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition({0, 2, 0});
    car->AddComponent<SphereCollider>()->SetRadius(0.5f);
    car->AddComponent<Rigidbody>();
    car->AddComponent<TrapCollisionDetector>();

    RunTo(0.5f);  // lands on the block after about 0.3 s
    // Proves the car has landed: it rests at 1.5, on a block whose top is at 1. Without this, the
    // untagged case would also pass if nothing had been hit.
    ASSERT_LT(car->transform().position().y, 1.6f);
    // The glow is observed through its routine, which runs for as long as the glow lasts.
    EXPECT_EQ(Routines(), tag == "Trap" ? 1u : 0u);
    RunTo(2.5f);
    EXPECT_EQ(Routines(), tag == "Trap" ? 1u : 0u) << "still within 2.5 s of the hit";
    // The hit at about 0.3 s plus 2.5 s of glow ends near 2.8 s, between this check and the one
    // before.
    RunTo(3.5f);
    EXPECT_EQ(Routines(), 0u) << "ended on its own";
}

INSTANTIATE_TEST_SUITE_P(Tags, TrapCollisionDetectorTest, testing::Values("Trap", "Untagged"));

TEST_F(TrapsTest, DisablingTheDetectorEndsItsGlow) {
    SceneManager::GetActiveScene().AddTag(Tag::kTrap);
    SceneObject* block = SceneObject::Create("Block");
    block->SetTag(Tag::kTrap);
    block->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition({0, 1.5f, 0});
    car->AddComponent<SphereCollider>()->SetRadius(0.5f);
    car->AddComponent<Rigidbody>();
    auto* detector = car->AddComponent<TrapCollisionDetector>();
    RunTo(0.5f);
    // Stops the test here if no glow began, since the zero below would then prove nothing.
    ASSERT_EQ(Routines(), 1u);
    detector->SetEnabled(false);
    EXPECT_EQ(Routines(), 0u);
}

// Straight along +x; one trap of each kind.
constexpr const char* kLevel = R"({
    "level": 3, "moneyForLevel": 100, "hasCoins": false, "hasHearts": false,
    "route": [[0, 0, 0], [50, 0, 0], [100, 0, 0], [150, 0, 0], [200, 0, 0]],
    "road": {"width": 12, "thickness": 1, "wallHeight": 1.2, "wallThickness": 0.5},
    "checkpoints": [60, 140],
    "respawns": [30, 100],
    "finish": {"at": 170, "slots": [{"at": 180, "offset": -3}, {"at": 180, "offset": 3}],
               "moveTo": {"at": 195, "offset": -10, "height": 6}, "lookAt": {"at": 180}},
    "playerStart": {"at": 10},
    "botStarts": [{"at": 18, "offset": -3}],
    "shopPoint": {"at": 15, "offset": 4, "height": 1.5},
    "traps": [{"kind": "barrier", "at": 40, "offset": -5.5, "height": 1, "size": [10, 0.6, 0.6],
               "secondsTillNextExecute": 1.5},
              {"kind": "hammer", "at": 70, "height": 6, "size": [3, 3, 3], "secondsTillNextExecute": 3,
               "length": 5},
              {"kind": "sliding", "at": 100, "offset": 4, "height": 1, "size": [2, 2, 2],
               "secondsTillNextExecute": 5, "type": "linear", "length": 7},
              {"kind": "rotating", "at": 130, "height": 4, "size": [8, 0.8, 0.8], "rotateTime": 4,
               "type": "easeInOutSine", "rotationVector": "z", "rotatingAngle": 2}]
})";

// Follows the settings from the JSON text through the parser and the track builder to the
// components. The checks by index rely on track.traps keeping the order of the level's list:
// barrier, hammer, sliding, rotating.
TEST_F(TrapsTest, ABuiltLevelMovesEachTrapBodyWithTheLevelsSettings) {
    const LevelLoadResult loaded = LevelLoader::Parse(kLevel, "levels/traps.json");
    ASSERT_TRUE(loaded.level) << loaded.error;
    const LevelData level = *loaded.level;
    BuiltTrack track;
    // The builder runs when the scene is loaded and writes to track through a reference, so track
    // and level must outlive the load, and track.traps is empty until then.
    Engine::Get().RegisterScene(3, "Traps", [&](Scene& scene) { track = BuildTrack(scene, level); });
    Engine::Get().LoadSceneNow(3);
    ASSERT_EQ(track.traps.size(), 4u);

    const auto* barrier = track.traps[0]->GetComponent<BarrierTrap>();
    ASSERT_NE(barrier, nullptr);
    // Exact comparison works for these settings because numbers such as 1.5 and 3 have exact float
    // values.
    EXPECT_EQ(barrier->secondsTillNextExecute, 1.5f);

    const auto* hammer = track.traps[1]->GetComponent<HammerTrap>();
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->secondsTillNextExecute, 3.0f);
    EXPECT_EQ(hammer->length, 5.0f);

    const auto* sliding = track.traps[2]->GetComponent<SlidingTrap>();
    ASSERT_NE(sliding, nullptr);
    // Differs from the component's default of 3 s, as linear does from its ease-in, so a setting
    // lost on the way would show up.
    EXPECT_EQ(sliding->secondsTillNextExecute, 5.0f);
    EXPECT_EQ(sliding->type, EaseType::linear);
    EXPECT_EQ(sliding->length, 7.0f);

    const auto* rotating = track.traps[3]->GetComponent<RotatingTrap>();
    ASSERT_NE(rotating, nullptr);
    EXPECT_EQ(rotating->rotateTime, 4.0f);
    EXPECT_EQ(rotating->type, EaseType::easeInOutSine);
    EXPECT_EQ(rotating->rotationVector, RotatingTrap::z);
    EXPECT_EQ(rotating->rotatingAngle, 2.0f);

    // Adding up the four kinds catches a body that was given a second trap as well as one that has
    // none.
    for (const Ref<SceneObject>& body : track.traps) {
        EXPECT_EQ(body->GetComponents<BarrierTrap>().size() + body->GetComponents<HammerTrap>().size() +
                      body->GetComponents<SlidingTrap>().size() + body->GetComponents<RotatingTrap>().size(),
                  1u)
            << body->name;
    }

    // Checks that the built trap actually runs, not just that its fields are filled: its opening
    // move takes one second.
    RunTo(1.05f);
    EXPECT_LT(Tilt(track.traps[0]->transform()), 0.1f) << "the level's boom opens";
}

}  // namespace
