/*
 * Checks the path from the pedal and the gear switch to the car, which runs through InputSystem's
 * static values. Pedal and Gear set throttle, handbrake and gear there; VehicleInput reads
 * throttle, steering and handbrake in each physics step and hands them to the vehicle's Move.
 * Being static, the values outlive a test, so the tests scramble or set them first. Touches and
 * Start take effect only when a frame runs.
 */
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineTest.h"
#include "vehicle/Gear.h"
#include "vehicle/InputSystem.h"
#include "vehicle/Pedal.h"
#include "vehicle/VehicleInput.h"

#include <string>
#include <vector>

namespace {

// Values no start-up would leave, so a test sees what it set and not what an earlier one left.
void ScrambleSharedInput() {
    // The pedal cases expect -1, 0 or 1, so a 0.3 that nothing has overwritten shows up as a
    // failure.
    InputSystem::vert = 0.3f;
    InputSystem::hor = 0.3f;
    InputSystem::gear = 0.3f;
    InputSystem::handbreake = 0.3f;
}

enum class Step { Drive, Reverse, Press, Release };

// The last three fields are the shared values wanted after the last step.
struct PedalCase {
    const char* name;
    std::vector<Step> steps;
    float vert;
    float handbreake;
    float gear;
};

// A pedal under the finger and a drive/reverse switch, on the race screen's event system.
class PedalAndGear : public EngineTest, public ::testing::WithParamInterface<PedalCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScrambleSharedInput();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<EventSystem>();
        SceneObject* pedal = canvas->CreateChild("Pedal");
        // Play touches the middle of the screen, so the pedal has to lie under that point.
        InterfaceRect::Of(*pedal).SetSizeDelta({200, 200});
        pedal->AddComponent<UI::Image>();
        pedal->AddComponent<Pedal>();
        gear = canvas->AddComponent<Gear>();
        gear->drive = canvas->CreateChild("Drive")->AddComponent<UI::Button>();
        gear->reverse = canvas->CreateChild("Reverse")->AddComponent<UI::Button>();
        input = SceneObject::Create("InputSystem")->AddComponent<InputSystem>();
        script = &Input::UseSource<ScriptedInput>();
        // InputSystem sets the shared values when it starts. That has to happen before the first
        // step, or it would overwrite what the step wrote.
        RunFrames(1);
    }

    // Gear steps call Gear directly, while touches are only queued in the script and need the
    // frame at the end to reach the pedal.
    void Play(Step step) {
        switch (step) {
            case Step::Drive: gear->SetDrive(); break;
            case Step::Reverse: gear->SetReverse(); break;
            case Step::Press: script->TouchDown(0, {Screen::width / 2.0f, Screen::height / 2.0f}); break;
            case Step::Release: script->TouchUp(0); break;
        }
        RunFrames(1);
    }

    Gear* gear = nullptr;
    InputSystem* input = nullptr;
    ScriptedInput* script = nullptr;
};

TEST_P(PedalAndGear, SetTheSharedThrottleAndHandbrake) {
    const PedalCase& c = GetParam();
    for (Step step : c.steps) Play(step);
    EXPECT_EQ(InputSystem::vert, c.vert);
    EXPECT_EQ(InputSystem::handbreake, c.handbreake);
    EXPECT_EQ(InputSystem::gear, c.gear);
    EXPECT_EQ(InputSystem::hor, 0.0f);
    EXPECT_EQ(gear->drive->sceneObject().activeSelf(), c.gear > 0.0f) << "only the selected gear's button shows";
    EXPECT_EQ(gear->reverse->sceneObject().activeSelf(), c.gear < 0.0f);

    // The debug fields are copied from the shared values during a frame, so one more lets them
    // catch up with the last step.
    RunFrames(1);
    EXPECT_EQ(input->vertDebug, InputSystem::vert);
    EXPECT_EQ(input->horDebug, InputSystem::hor);
    EXPECT_EQ(input->gearDebug, InputSystem::gear);
    EXPECT_EQ(input->handbreakeDebug, InputSystem::handbreake);
}

using enum Step;
// While pressed, the throttle has the gear's sign: 1 in drive, -1 in reverse. On release it takes
// the opposite sign, and in reverse the handbrake goes to 1 as well. Changing gear puts throttle
// and handbrake at 0, even with the finger still down, as in the last case.
INSTANTIATE_TEST_SUITE_P(Cases, PedalAndGear,
                         ::testing::Values(PedalCase{"DrivePressed", {Drive, Press}, 1, 0, 1},
                                           PedalCase{"DriveReleasedBrakes", {Drive, Press, Release}, -1, 0, 1},
                                           PedalCase{"ReversePressed", {Reverse, Press}, -1, 0, -1},
                                           PedalCase{"ReverseReleasedHoldsTheHandbrake", {Reverse, Press, Release}, 1, 1, -1},
                                           PedalCase{"SetDriveLetsGoOfThePedal", {Reverse, Press, Release, Drive}, 0, 0, 1},
                                           PedalCase{"SetReverseLetsGoOfThePedal", {Drive, Press, Reverse}, 0, 0, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

// There is no fixture here, so the test resets the engine itself at both ends.
TEST(InputSystemStart, ParksTheCarUntilThePedalIsUsed) {
    Engine::Get().Reset();
    ScrambleSharedInput();
    auto* input = SceneObject::Create("InputSystem")->AddComponent<InputSystem>();
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(InputSystem::vert, 0.0f);
    EXPECT_EQ(InputSystem::hor, 0.0f);
    EXPECT_EQ(InputSystem::gear, 1.0f);
    EXPECT_EQ(InputSystem::handbreake, 1.0f);
    EXPECT_EQ(input->handbreakeDebug, 1.0f);
    InputSystem::SetGear(-1.0f);
    EXPECT_EQ(InputSystem::handbreake, 1.0f) << "changing gear alone leaves the pedal values";
    Engine::Get().Reset();
}

// Records what the car is told instead of driving wheels.
struct RecordingVehicle : VehicleController {
    struct MoveCall {
        float steering, accel, footbrake, handbrake;
    };
    std::vector<MoveCall> moves;
    void Move(float steering, float accel, float footbrake, float handbrake) override {
        moves.push_back({steering, accel, footbrake, handbrake});
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RecordingVehicle>(*this); }
};

// The first three numbers are the shared input, the last four the arguments Move should get.
struct ReadCase {
    const char* name;
    float vert, hor, handbreake;
    float steering, accel, footbrake, handbrake;
};

class VehicleInputReads : public EngineTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(VehicleInputReads, TheSharedValuesEachPhysicsStep) {
    const ReadCase& c = GetParam();
    SceneObject* car = SceneObject::Create("car");
    car->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* vehicle = car->AddComponent<RecordingVehicle>();
    car->AddComponent<VehicleInput>();
    // This scene has no InputSystem object, so no start-up overwrites the values set here.
    InputSystem::vert = c.vert;
    InputSystem::hor = c.hor;
    InputSystem::handbreake = c.handbreake;
    // A physics step is 0.02 s: this frame gives one and the next, at 0.04 s, gives two, which
    // makes the three calls.
    RunFrames(1, 0.02f);
    RunFrames(1, 0.04f);
    ASSERT_EQ(vehicle->moves.size(), 3u) << "once per physics step";
    const RecordingVehicle::MoveCall& m = vehicle->moves.back();
    EXPECT_EQ(m.steering, c.steering);
    EXPECT_EQ(m.accel, c.accel);
    EXPECT_EQ(m.footbrake, c.footbrake);
    EXPECT_EQ(m.handbrake, c.handbrake);
}

// Throttle is split by sign: -0.4 gives accel 0 and footbrake -0.4, still negative. Steering is
// clamped to -1 to 1, so -3 becomes -1, and a throttle of 1.5 becomes 1. The handbrake goes no
// lower than 0, so -1 becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleInputReads,
                         ::testing::Values(ReadCase{"Forward", 1, 0.3f, 0, 0.3f, 1, 0, 0},
                                           ReadCase{"BackwardWithTheHandbrake", -1, -0.5f, 1, -0.5f, 0, -1, 1},
                                           ReadCase{"OutOfRangeIsClamped", 1.5f, 2, 0, 1, 1, 0, 0},
                                           ReadCase{"PartBackwardFullLeft", -0.4f, -3, 0.5f, -1, 0, -0.4f, 0.5f},
                                           ReadCase{"ANegativeHandbrakeIsOff", 0, 0, -1, 0, 0, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
