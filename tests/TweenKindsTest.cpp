/*
 * Plays tweens on a scene object in fixed time steps and checks the values they reach part way, at
 * the end and after it. Each test starts a tween with named arguments, advances the engine through
 * Play and reads the transform, the fade probes or what the callbacks recorded. Most of the easing
 * is set to linear where a midpoint is checked, so the expected value is a plain fraction of the
 * way. The tests also cover callbacks that start another tween or lose their target.
 */
#include "platform/tween/IFadeable.h"
#include "platform/tween/Tween.h"
#include "support/EngineTest.h"

#include <vector>

namespace {

// An eighth of a second is exact in binary, so steps add up without rounding error: eight of them
// make exactly one second.
constexpr float kStep = 0.125f;

// Stands in for something that can fade. It stores the alpha it is given, so a test can read back
// what the tween last set.
class FadeProbe final : public Behaviour<FadeProbe>, public IFadeable {
public:
    explicit FadeProbe(float start = 1.0f) : value(start) {}
    float alpha() const override { return value; }
    void SetAlpha(float a) override { value = a; }
    float value;
};

class TweenKinds : public EngineTest {
protected:
    // The base set-up comes first, because the object has to be created in the engine it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        thing = SceneObject::Create("thing");
    }
    // Adding a half before the cast rounds to the nearest whole number of frames: 0.25 s gives
    // 2.5, cut to 2 frames.
    static void Play(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    Transform& t() const { return thing->transform(); }

    SceneObject* thing = nullptr;
};

TEST_F(TweenKinds, ScaleFromGrowsFromTheGivenScaleToTheObjectsOwn) {
    t().SetLocalScale({2, 2, 2});
    Tween::ScaleFrom(*thing, {{"scale", Vector3::zero}, {"time", 0.5f}, {"easetype", "linear"}});
    // No frame has run yet, so the starting scale must be applied by the call itself. Otherwise
    // the object would be seen at full size for a frame.
    EXPECT_FLOAT_EQ(t().localScale().x, 0.0f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(t().localScale().x, 1.0f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(t().localScale().z, 2.0f);
    EXPECT_EQ(Tween::Count(*thing), 0);
}

TEST_F(TweenKinds, RotateByTurnsWholeTurnsAboutTheObjectsOwnAxis) {
    t().SetRotation(Quaternion::Euler(0, 90, 0));  // own x axis now lies along world -z
    // The amount is in whole turns, so 0.25 is 90 degrees.
    Tween::RotateBy(*thing, {{"amount", Vector3{0.25f, 0, 0}}, {"time", 1}, {"easetype", "linear"}});
    Play(1.0f);
    // The turn is multiplied on the right of the starting rotation, which makes it a turn about
    // the object's own axis and not the world's.
    EXPECT_LT(Quaternion::Angle(t().rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)), 0.05f);
    EXPECT_NEAR(t().forward().y, -1.0f, 1e-4f);
}

TEST_F(TweenKinds, PunchRotationShakesAndReturnsHome) {
    t().SetLocalEulerAngles({0, 30, 0});
    Tween::PunchRotation(*thing, Vector3{45, 0, 0}, 0.5f);
    // A single short frame samples the shake early on, while it is still far from the resting
    // angle.
    RunFrames(1, 1.0f / 24.0f);
    EXPECT_GT(Quaternion::Angle(t().localRotation(), Quaternion::Euler(0, 30, 0)), 20.0f);
    Play(0.5f);
    EXPECT_LT(Quaternion::Angle(t().localRotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
}

TEST_F(TweenKinds, FadeDrivesEveryFadeableOnTheObjectAndItsChildren) {
    auto* own = thing->AddComponent<FadeProbe>(1.0f);
    auto* child = thing->CreateChild("label")->AddComponent<FadeProbe>(0.5f);
    Tween::FadeTo(*thing, {{"alpha", 0.0f}, {"time", 1}, {"easetype", "linear"}});
    // Each probe fades from its own alpha: half way to zero is 0.5 for the one that began at 1 and
    // 0.25 for the one that began at 0.5.
    Play(0.5f);
    EXPECT_FLOAT_EQ(own->value, 0.5f);
    EXPECT_FLOAT_EQ(child->value, 0.25f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(own->value, 0.0f);
    EXPECT_FLOAT_EQ(child->value, 0.0f);
}

TEST_F(TweenKinds, ValueToFeedsItsCallbacksAtTheGivenSpeedAfterTheDelay) {
    std::vector<Vector2> seen;
    int completions = 0;
    Tween::ValueTo(*thing, {{"from", Vector2{0, 0}},
                            {"to", Vector2{300, 400}},
                            {"speed", 1000},
                            {"delay", 0.25f},
                            {"easetype", "linear"},
                            {"onupdatetarget", thing},
                            {"onupdate", [&](const Vector2& v) { seen.push_back(v); }},
                            {"oncomplete", [&] { ++completions; }}});
    Play(0.125f);
    EXPECT_TRUE(seen.empty());
    // Half a second has now passed, 0.25 s of it delay. The tween is half way, at (150, 200).
    Play(0.375f);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.front().x, 0.0f);
    EXPECT_FLOAT_EQ(seen.back().x, 150.0f);
    EXPECT_EQ(completions, 0);
    Play(0.25f);
    EXPECT_FLOAT_EQ(seen.back().y, 400.0f);
    EXPECT_EQ(completions, 1);
    Play(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKinds, ACompletionCanStartTheNextTweenOnTheSameObject) {
    int legs = 0;
    std::function<void()> leg = [&] {
        ++legs;
        Tween::ValueTo(*thing, {{"from", Vector2{0, 0}}, {"to", Vector2{100, 0}}, {"speed", 100.0f}, {"oncomplete", leg}});
    };
    leg();
    // Each leg covers 100 units at 100 a second, so one starts at 0, 1, 2 and 3 seconds. At 3.5 s
    // the fourth is still running, which is the one tween counted below.
    Play(3.5f);
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(Tween::Count(*thing), 1);
}

TEST_F(TweenKinds, CallbacksWaitForTheirTargetToExist) {
    SceneObject* receiver = SceneObject::Create("receiver");
    int updates = 0;
    Tween::ValueTo(*thing, {{"from", Vector2{0, 0}}, {"to", Vector2{1, 1}}, {"onupdatetarget", receiver},
                            {"onupdate", [&](const Vector2&) { ++updates; }}});
    Play(0.25f);
    const int before = updates;
    EXPECT_GT(before, 0);
    // The tween belongs to another object and outlives the receiver, so it is the callback that
    // has to stop.
    DestroyNow(receiver);
    Play(0.5f);
    EXPECT_EQ(updates, before);
}

TEST_F(TweenKinds, MoveCanFaceAPointOrATransformOnTheWay) {
    SceneObject* beacon = SceneObject::Create("beacon");
    beacon->transform().SetPosition({0, 0, 10});
    Tween::MoveTo(*thing, {{"position", Vector3{10, 0, 0}}, {"lookTarget", &beacon->transform()}, {"time", 2}});
    // A quarter of the way through the move, so the heading must follow the object and not just be
    // right on arrival.
    Play(0.5f);
    const Vector3 toBeacon = (glm::vec3(beacon->transform().position()) - glm::vec3(t().position()));
    EXPECT_GT(Vector3::Dot(t().forward(), toBeacon.normalized()), 0.9999f);

    SceneObject* camera = SceneObject::Create("camera");
    Tween::MoveTo(*camera, {{"position", Vector3{0, 5, -5}}, {"looktarget", Vector3{0, 0, 0}}, {"time", 1}});
    Play(1.0f);
    // From (0, 5, -5) the origin lies along (0, -5, 5), hence the direction compared here.
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), Vector3{0, -1, 1}.normalized()), 0.9999f);

    // Facing a point it arrives at: the last heading is kept.
    Tween::MoveTo(*camera, {{"position", Vector3{3, 5, -5}}, {"looktarget", Vector3{3, 5, -5}}, {"time", 1}});
    Play(1.0f);
    EXPECT_GT(camera->transform().forward().x, 0.99f);
}

TEST_F(TweenKinds, LocalMovesAndTurnsAreRelativeToTheParent) {
    SceneObject* base = SceneObject::Create("base");
    base->transform().SetPosition({100, 0, 0});
    base->transform().SetEulerAngles({0, 90, 0});
    t().SetParent(&base->transform(), false);
    Tween::MoveTo(*thing, {{"position", Vector3{0, 0, 2}}, {"islocal", true}, {"time", 0.5f}});
    Tween::RotateTo(*thing, {{"rotation", Vector3{0, 0, 45}}, {"islocal", true}, {"time", 0.5f}});
    Play(0.5f);
    // The parent's quarter turn about y points its z axis along world x, so 2 units forward from x
    // = 100 ends at 102.
    EXPECT_NEAR(t().position().x, 102.0f, 1e-4f);
    EXPECT_NEAR(t().localEulerAngles().z, 45.0f, 1e-3f);
}

}  // namespace
