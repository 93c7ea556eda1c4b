/*
 * Checks the components that turn a car's speed into what the player sees and feels: the camera's
 * view and its speed lines, the speed label and bar. It also covers the blocker that changes what
 * raycasts hit and the shop camera's aim. Most cases build a bare scene, set a body's velocity by
 * hand, run frames and compare component fields with worked-out numbers. The last case loads a
 * real level, drives it with a held touch and applies the same rules to the race screen.
 */
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/RaceLevelScene.h"
#include "scenes/RaceScreenLayout.h"
#include "support/EngineTest.h"
#include "support/MiniRace.h"
#include "support/ScreenWidget.h"
#include "tracking/CarCollition.h"
#include "ui/UIManager.h"
#include "vehicle/CameraAccelerationController.h"
#include "vehicle/CameraFolower.h"
#include "vehicle/CarPathController.h"
#include "vehicle/LensFlareBlocker.h"
#include "vehicle/Speedometer.h"

#include <algorithm>
#include <string>

namespace {

// Kilometres per hour in one unit per second, with a unit taken as a metre: 50 units per second
// read as 180 km/h.
constexpr float kKmh = 3.6f;

// A weightless car rolling at a set speed with nothing to slow it: its driver and its vehicle
// controller are switched off, so only the feedback components read it.
Rigidbody* RollingCar(const std::string& name, float kmh, float topSpeed) {
    SceneObject* car = SceneObject::Create(name);
    auto* body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // The body keeps units per second while the caller and topSpeed use km/h, so 150 km/h goes in
    // as about 41.67.
    body->SetVelocity(Vector3::forward * (kmh / kKmh));
    car->AddComponent<VehicleController>()->topSpeed = topSpeed;
    car->GetComponent<VehicleController>()->SetEnabled(false);
    car->AddComponent<CarPathController>()->SetEnabled(false);
    return body;
}

// The main camera with the speed lines as its third child, and a car to feel.
class CameraFeel : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        // Placeholders that push the speed lines to child index 2. The controller goes by that
        // position, so creating these after the lines would hand it the wrong child.
        cameraObject->CreateChild("first");
        cameraObject->CreateChild("second");
        lines = cameraObject->CreateChild("lines")->AddComponent<ParticleSystem>();
        car = RollingCar("car", 0.0f, 150.0f);
        // The controller sits on the car, not on the camera. Its speed range of 10 to 50 maps onto
        // a view of 60 to 80 degrees, so each unit per second above 10 adds half a degree.
        feel = car->sceneObject().AddComponent<CameraAccelerationController>();
        feel->minSpeed = 10.0f;
        feel->maxSpeed = 50.0f;
        feel->defaultFOV = 60.0f;
        feel->maxFOV = 80.0f;
    }
    // Takes units per second, unlike RollingCar, which takes km/h.
    void SetSpeed(float unitsPerSecond) { car->SetVelocity(Vector3::forward * unitsPerSecond); }

    Camera* camera = nullptr;
    ParticleSystem* lines = nullptr;
    Rigidbody* car = nullptr;
    CameraAccelerationController* feel = nullptr;
};

// One speed against one pair of bounds. The settled view is 60 + 20 * (speed - min) / (max - min),
// held between 60 and 80: speed 30 between 10 and 50 gives 60 + 20 * 0.5 = 70.
struct FeelCase {
    const char* name;
    float speed;  // world units per second
    float minSpeed;
    float maxSpeed;
    float settledFov;
};

class CameraFeelSettles : public CameraFeel, public ::testing::WithParamInterface<FeelCase> {};

TEST_P(CameraFeelSettles, TheViewWidensWithSpeedBetweenItsBoundsAndTheLinesComeOneASecondPerUnit) {
    const FeelCase& c = GetParam();
    feel->minSpeed = c.minSpeed;
    feel->maxSpeed = c.maxSpeed;
    // Starts between the two bounds, so a case that expects 60 or 80 can pass only if the
    // controller moved the view.
    camera->fieldOfView = 70.0f;
    SetSpeed(c.speed);
    // Each frame closes only a share of the gap, so settling takes long. At a sixtieth a frame,
    // 900 frames leave about 0.0000003 of the first 10 degrees, far inside the tolerance.
    RunFrames(900);
    EXPECT_NEAR(feel->playerSpeed, c.speed, 1e-4f);
    EXPECT_NEAR(feel->m_FieldOfView, c.settledFov, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, c.settledFov, 1e-3f);
    EXPECT_NEAR(lines->emission.rateOverTime, c.speed, 1e-4f);
}

// In the last case both bounds are 40, which would make the share a division by zero. The default
// view of 60 is expected there even though the car is well past the bound.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraFeelSettles,
    ::testing::Values(FeelCase{"StandingStill", 0, 10, 50, 60}, FeelCase{"AtMinSpeed", 10, 10, 50, 60},
                      FeelCase{"HalfwayIsHalfWider", 30, 10, 50, 70}, FeelCase{"AtMaxSpeed", 50, 10, 50, 80},
                      FeelCase{"PastMaxSpeedStaysWidest", 90, 10, 50, 80},
                      FeelCase{"MinEqualToMaxKeepsTheDefault", 90, 40, 40, 60}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraFeel, AStandingCarEmitsNoSpeedLines) {
    RunFrames(120);
    EXPECT_EQ(lines->emission.rateOverTime, 0.0f);
    EXPECT_EQ(lines->particleCount(), 0);
}

TEST_F(CameraFeel, ACameraWithoutSpeedLinesIsNamedAndStillWidens) {
    // Taken away before any frame has run, so the controller never works with the lines. The
    // capture is opened next, ahead of the frames that write the message.
    DestroyNow(&lines->sceneObject());
    LogCapture log;
    SetSpeed(50.0f);
    RunFrames(900);
    EXPECT_TRUE(log.AnyLineContains("CameraAccelerationController on car: the main camera's third child"));
    EXPECT_NEAR(camera->fieldOfView, 80.0f, 1e-3f);
}

// One step in speed after a steady stretch: sixty frames of steadyFrameTime at rest, then a single
// frame of frameTime at 50 units per second. The field closed is a share from 0 to 1 of the 20
// degrees between the default and the widest view.
struct EaseCase {
    const char* name;
    float steadyFrameTime;
    float frameTime;  // of the frame the car speeds up in
    float timeScale;
    // Of the gap to the target view, what that frame closes.
    float closed;
};

class CameraFeelEases : public CameraFeel, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(CameraFeelEases, EachFrameClosesTheSmoothedFrameTimeOfTheGapAndALongFrameSnaps) {
    const EaseCase& c = GetParam();
    // Set before the steady frames, so that the smoothed frame time has already settled at the
    // scaled value when the car speeds up.
    Time::timeScale = c.timeScale;
    // Long enough for the smoothed frame time to settle.
    RunFrames(60, c.steadyFrameTime);
    // The sum below counts from 60, so the view has to rest there before the step.
    ASSERT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    SetSpeed(50.0f);
    RunFrames(1, c.frameTime);
    // At a steady sixtieth the view moves 20 / 60 of a degree, to about 60.333. With game time at
    // 1.5 it moves half as much again, to 60.5.
    EXPECT_NEAR(camera->fieldOfView, 60.0f + 20.0f * c.closed, 1e-3f);
}

constexpr float kSixtieth = 1.0f / 60.0f;

// The hitch gives 1/60 + 0.2 * (1/3 - 1/60) = 0.08, so that frame takes the view from 60 to 61.6.
// In the long-frame case 4 * 1/3 is more than the whole gap; the share is held at 1, so the view
// lands on 80 and does not overshoot.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraFeelEases,
    ::testing::Values(EaseCase{"SixtyFramesASecond", kSixtieth, kSixtieth, 1.0f, kSixtieth},
                      EaseCase{"GameTimeAtOneAndAHalf", kSixtieth, kSixtieth, 1.5f, 1.5f * kSixtieth},
                      // The smoothing takes a fifth of a lone hitch.
                      EaseCase{"OneHitchIsSmoothedOut", kSixtieth, 1.0f / 3.0f, 1.0f,
                               kSixtieth + 0.2f * (1.0f / 3.0f - kSixtieth)},
                      EaseCase{"LongFramesSnap", 1.0f / 3.0f, 1.0f / 3.0f, 4.0f, 1.0f}),
    [](const auto& p) { return std::string(p.param.name); });

// The race screen's speed read-out, over a car that is already rolling.
class SpeedometerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* box = SceneObject::Create("Speedometer");
        speedometer = box->AddComponent<Speedometer>();
        label = box->CreateChild("SpeedText")->AddComponent<UI::Text>();
        bar = box->CreateChild("SpeedBar")->AddComponent<UI::Image>();
        bar->type = UI::Image::Type::Filled;
        // Half full at the start, so the cases that expect 0 or 1 cannot pass on a bar nobody has
        // written to.
        bar->fillAmount = 0.5f;
        speedometer->speedLabel = label;
        speedometer->speedBar = bar;
    }

    Speedometer* speedometer = nullptr;
    UI::Text* label = nullptr;
    UI::Image* bar = nullptr;
};

// Speed and top speed are both in km/h, and fill is a share from 0 to 1. The speed is first held
// to the top speed; the label then drops the fraction while the bar keeps it, so 87.9 of 150 reads
// "87 KM/H" and fills 0.586.
struct ReadOutCase {
    const char* name;
    float kmh;
    float topSpeed;
    const char* label;
    float fill;
};

class SpeedReadOut : public SpeedometerTest, public ::testing::WithParamInterface<ReadOutCase> {};

TEST_P(SpeedReadOut, ShowsWholeKilometresPerHourUpToTheTopSpeedAndTheShareOfIt) {
    const ReadOutCase& c = GetParam();
    RollingCar("car", c.kmh, c.topSpeed);
    // The car is created after the speedometer, which therefore has to find it while frames run.
    RunFrames(3);
    EXPECT_EQ(label->text, c.label);
    EXPECT_NEAR(bar->fillAmount, c.fill, 1e-4f);
    // A top speed of 0 is taken over as it stands. Label and bar are both expected at zero then,
    // so the share must not come from dividing by it.
    EXPECT_EQ(speedometer->maxSpeed, c.topSpeed);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedReadOut,
                         ::testing::Values(ReadOutCase{"StandingStill", 0, 150, "0 KM/H", 0},
                                           ReadOutCase{"PastTheTopSpeedStopsAtIt", 200, 150, "150 KM/H", 1},
                                           ReadOutCase{"CutsOffTheFraction", 87.9f, 150, "87 KM/H", 87.9f / 150},
                                           ReadOutCase{"NoTopSpeedShowsNoBar", 40, 0, "0 KM/H", 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpeedometerTest, NitroRaisesTheTopSpeedSoTheBarShortensAndTheLabelPassesTheNormalTop) {
    // The extra half keeps the cut to a whole number clear of rounding: an even 150 divided and
    // multiplied by 3.6 could come back a hair lower and read 149.
    Rigidbody* car = RollingCar("car", 150.5f, 150);
    RunFrames(2);
    EXPECT_EQ(label->text, "150 KM/H");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);

    car->sceneObject().GetComponent<VehicleController>()->topSpeed = 200;
    // The car has not changed speed, only its limit has. 150.5 is no longer capped, so the label
    // still cuts to 150 while the bar falls from full to 150.5 / 200 = 0.7525.
    RunFrames(1);
    EXPECT_EQ(label->text, "150 KM/H");
    EXPECT_NEAR(bar->fillAmount, 150.5f / 200, 1e-4f);
    car->SetVelocity(Vector3::forward * (180.5f / kKmh));
    RunFrames(2);
    EXPECT_EQ(label->text, "180 KM/H");
}

TEST_F(SpeedometerTest, WaitsForThePlayersCarAndFindsItsReplacement) {
    RunFrames(2);
    EXPECT_EQ(label->text, "") << "no car yet: the read-out is left alone";
    EXPECT_FALSE(speedometer->controller);

    Rigidbody* first = RollingCar("first", 50.5f, 150);
    RunFrames(2);
    EXPECT_EQ(label->text, "50 KM/H");
    EXPECT_EQ(speedometer->target.get(), first);

    Destroy(&first->sceneObject());
    // Lets the first car go before the second is made, so the speedometer has one car to choose
    // from when it looks again.
    RunFrames(1);
    Rigidbody* second = RollingCar("second", 120.5f, 160);
    RunFrames(2);
    // Body and controller have to change over together. Speed read from one car and top speed from
    // another would give a share that belongs to neither.
    EXPECT_EQ(speedometer->target.get(), second);
    EXPECT_EQ(speedometer->controller.get(), second->sceneObject().GetComponent<VehicleController>());
    EXPECT_EQ(label->text, "120 KM/H");
    EXPECT_NEAR(bar->fillAmount, 120.5f / 160, 1e-4f);
}

TEST_F(SpeedometerTest, WorksWithoutALabelOrABar) {
    // Only the links are cut. The label object lives on, so the test can see that nothing is
    // written to it while the speed is still worked out.
    speedometer->speedLabel = nullptr;
    speedometer->speedBar = nullptr;
    RollingCar("car", 60.5f, 150);
    RunFrames(2);
    EXPECT_NEAR(speedometer->speed, 60.5f, 1e-3f);
    EXPECT_EQ(label->text, "");
}

class LensFlareBlockerTest : public EngineTest {};

// Trigger and wall both lie straight ahead of the origin, the trigger nearer, so the object the
// ray returns tells whether triggers count.
TEST_F(LensFlareBlockerTest, RaysPassThroughTriggerVolumesOnceItHasStarted) {
    SceneObject* volume = SceneObject::Create("checkpoint");
    volume->transform().SetPosition({0, 0, 10});
    volume->AddComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject* wall = SceneObject::Create("wall");
    wall->transform().SetPosition({0, 0, 20});
    wall->AddComponent<BoxCollider>();
    RunFrames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(&hit.collider->sceneObject(), volume) << "by default rays stop at triggers";

    // The switch belongs to Physics as a whole, not to the blocker, so adding one changes raycasts
    // made elsewhere, such as the one below.
    SceneObject::Create("blocker")->AddComponent<LensFlareBlocker>();
    RunFrames(1);
    EXPECT_FALSE(Physics::queriesHitTriggers());
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(&hit.collider->sceneObject(), wall);
    // The wall's near face: its centre at 20 less half of a box one unit deep.
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

// A camera in the in-race shop and the car it shows.
class CameraFolowerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* cameraObject = SceneObject::Create("ShopCamera");
        camera = cameraObject->AddComponent<Camera>();
        folower = cameraObject->AddComponent<CameraFolower>();
        car = &SceneObject::Create("car")->transform();
        // Puts the car 45 degrees off the axis of a camera that stands at the origin looking
        // forward, so turning towards it is plain to measure.
        car->SetPosition({10, 0, 10});
        RunFrames(1);
    }
    // Degrees between the camera's forward axis and the line to the car, 0 when the car is dead
    // centre. It reads the car's transform, so a test that destroys the car has to compare
    // rotations instead.
    float AngleOffCar() const {
        return Vector3::Angle(camera->transform().forward(), car->position() - camera->transform().position());
    }

    Camera* camera = nullptr;
    CameraFolower* folower = nullptr;
    Transform* car = nullptr;
};

TEST_F(CameraFolowerTest, InitZoomsInAndKeepsTheCarInViewUntilStopLookingZoomsBackOut) {
    EXPECT_GT(AngleOffCar(), 10.0f);
    folower->Init(*car);
    EXPECT_TRUE(folower->look);
    // The view angle changes inside Init itself, before any frame; the aim is checked only after
    // one has run.
    EXPECT_EQ(camera->fieldOfView, 78.0f);
    RunFrames(1);
    EXPECT_LT(AngleOffCar(), 0.01f);
    car->SetPosition({-5, 2, 30});
    RunFrames(1);
    EXPECT_LT(AngleOffCar(), 0.01f) << "a moving car is followed";

    folower->StopLooking();
    EXPECT_FALSE(folower->look);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    const Quaternion held = camera->transform().rotation();
    // Moves the car behind the camera, where any leftover following would show as a large turn.
    car->SetPosition({20, 0, -10});
    RunFrames(1);
    EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), held), 1e-4f);
}

TEST_F(CameraFolowerTest, ACarTakenAwayWhileLookedAtLeavesTheCameraWhereItWas) {
    folower->Init(*car);
    RunFrames(1);
    const Quaternion held = camera->transform().rotation();
    // StopLooking is not called, so the component is still set to look when its car disappears and
    // has to cope with that by itself.
    Destroy(&car->sceneObject());
    RunFrames(2);
    EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), held), 1e-4f);
}

// A shipped level, raced by the finger.
class LevelFeedback : public MiniRace {};

TEST_F(LevelFeedback, MidRaceTheSpeedometerFollowsThePlayersCarAndTheViewWidens) {
    WriteSave(0, 500);
    Engine::Get().RegisterScene(1, "Level1", [](Scene& scene) { RaceLevelScene::Build(scene, 1); });
    Engine::Get().LoadSceneNow(1);
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    RunFrames(2);
    EXPECT_FALSE(Physics::queriesHitTriggers());
    // The touch goes down once and is never lifted, so it counts as held for all 240 frames that
    // follow.
    script.TouchDown(0, {Screen::width / 2.0f, Screen::height / 2.0f});
    RunFrames(240);

    GameManager& manager = *GameManager::inst;
    ASSERT_TRUE(manager.currentCar);
    auto* speedometer = FindComponent<Speedometer>();
    ASSERT_NE(speedometer, nullptr);
    SceneObject& car = manager.currentCar->sceneObject();
    EXPECT_EQ(speedometer->controller.get(), car.GetComponent<VehicleController>());
    const float kmh = car.GetComponent<Rigidbody>()->speed() * kKmh;
    ASSERT_GT(kmh, 30.0f) << "the car is under way";
    const float top = car.GetComponent<VehicleController>()->topSpeed;
    // The read-out's own rule: a car at 200 with a top speed of 150 shows 150.
    const float shown = std::min(kmh, top);
    // What the race screen shows: the speedometer's own label and bar, not the screen template's.
    const UIManager& screen = *manager._uiManager;
    EXPECT_EQ(Named<UI::Text>(screen, RaceScreenLayout::Speedometer::kSpeedText)->text,
              std::to_string(static_cast<int>(shown)) + " KM/H");
    const UI::Image& bar = *speedometer->speedBar;
    EXPECT_EQ(bar.transform().parent(), &Named(screen, RaceScreenLayout::Speedometer::kSpeedBarFrame)->transform());
    EXPECT_NEAR(bar.fillAmount, shown / top, 1e-4f);

    EXPECT_GT(Camera::main()->fieldOfView, 60.5f) << "the view has widened with the speed";
    auto* lines = Camera::main()->transform().GetChild(2).sceneObject().GetComponent<ParticleSystem>();
    ASSERT_NE(lines, nullptr);
    // Dividing by 3.6 goes back to units per second, which is the emission rate: 72 km/h means 20
    // particles a second.
    EXPECT_NEAR(lines->emission.rateOverTime, kmh / kKmh, 1e-3f);
    EXPECT_GT(lines->particleCount(), 0);
}

}  // namespace
