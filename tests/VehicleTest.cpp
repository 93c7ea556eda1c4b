/*
 * Drives simulated cars over flat mesh ground and checks input clamping, speed limits, cornering,
 * wheel poses, cloning and AI laps. Ground and Car build the scene, and the tests then advance it
 * in fixed steps, calling Move before each step where they drive by hand. In the oval tests an
 * AiDriver takes that place, with a WaypointProgressTracker following the car's progress along a
 * circuit. Speeds from the controller are in km/h, while distances are in metres.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "support/EngineTest.h"
#include "support/OvalTrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStep = 0.02f;

// Flat triangle-mesh ground reaching `half` metres each way from the origin.
void Ground(float half, float cell = 20.0f) {
    SceneObject::Create("Ground")->AddComponent<MeshCollider>()->SetMesh(FlatGridMesh(half, cell));
}

// A 1200 kg car with four wheels, its settings in place before it wakes, as in a scene.
VehicleController* Car(const Vector3& at, float sidewaysStiffness = 1.0f, bool asTemplate = false) {
    // Holds back waking until the function returns, after the mass, hull and wheels have been set.
    Engine::LifecycleBatch batch;
    SceneObject* car = asTemplate ? Engine::Get().activeScene().CreateTemplate("Bot") : SceneObject::Create("Car");
    car->transform().SetPosition(at);
    car->AddComponent<Rigidbody>()->SetMass(1200.0f);
    auto* hull = car->AddComponent<BoxCollider>();
    hull->SetCenter({0, 0.65f, 0});
    hull->SetSize({1.8f, 0.8f, 4.2f});
    auto* controller = car->AddComponent<VehicleController>();
    controller->centerOfMassOffset = {0, 0.3f, 0};
    // The order is front left, front right, rear left, rear right. Tests index wheelColliders by
    // it: 0 is a front wheel and 3 a rear one.
    for (const Vector3& mount : {Vector3(-0.8f, 0.5f, 1.35f), Vector3(0.8f, 0.5f, 1.35f), Vector3(-0.8f, 0.5f, -1.35f),
                                 Vector3(0.8f, 0.5f, -1.35f)}) {
        SceneObject* wheel = car->CreateChild("Wheel");
        wheel->transform().SetLocalPosition(mount);
        auto* w = wheel->AddComponent<WheelCollider>();
        w->forceAppPointDistance = 0.3f;
        w->sidewaysFriction.stiffness = sidewaysStiffness;
        controller->wheelColliders.emplace_back(w);
    }
    return controller;
}

class VehicleTest : public EngineTest {
protected:
    static void Steps(int count) { RunFrames(count, kStep); }
};

// The first four fields are raw arguments to Move and the rest what the car should make of them.
// Steering of 3 is cut to 1 and gives the full 25 degrees, and 0.5 gives 12.5. Negative accel
// becomes 0. Only a negative footbrake counts, so -3 gives a brake input of 1 and 0.7 gives 0.
struct MoveCase {
    float steering, accel, footbrake, handbrake;
    float steerAngle, accelInput, brakeInput;
    bool handbrakeHolds;
};

class VehicleMoveTest : public VehicleTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(VehicleMoveTest, MoveClampsItsInputs) {
    const MoveCase& c = GetParam();
    Ground(50.0f);
    VehicleController* car = Car({0, 0.1f, 0});
    // 0.4 s for the car to drop from its starting height and come to rest, since the expected
    // torques are those of a standing car.
    Steps(20);
    car->Move(c.steering, c.accel, c.footbrake, c.handbrake);

    EXPECT_FLOAT_EQ(car->CurrentSteerAngle(), c.steerAngle);
    EXPECT_FLOAT_EQ(car->AccelInput(), c.accelInput);
    EXPECT_FLOAT_EQ(car->BrakeInput(), c.brakeInput);
    const WheelCollider& front = *car->wheelColliders[0];
    const WheelCollider& rear = *car->wheelColliders[3];
    EXPECT_FLOAT_EQ(front.steerAngle, c.steerAngle);
    EXPECT_FLOAT_EQ(rear.steerAngle, 0.0f);
    // Standing still, the foot brake reverses; only positive accel drives.
    const float expectedTorque = c.brakeInput > 0.0f ? -car->reverseTorque * c.brakeInput
                                                     : c.accelInput * car->fullTorqueOverAllWheels / 4.0f;
    EXPECT_FLOAT_EQ(front.motorTorque, expectedTorque);
    // A handbrake of 2 must reach the full holding torque, and one of -1 must stay below it.
    EXPECT_EQ(rear.brakeTorque >= car->maxHandbrakeTorque, c.handbrakeHolds);
    EXPECT_EQ(front.brakeTorque, 0.0f) << "the handbrake holds the rear wheels only";
}

INSTANTIATE_TEST_SUITE_P(Inputs, VehicleMoveTest,
                         testing::Values(MoveCase{0.5f, 0.5f, 0.0f, 0.0f, 12.5f, 0.5f, 0.0f, false},
                                         MoveCase{3.0f, 2.0f, 0.0f, 0.0f, 25.0f, 1.0f, 0.0f, false},
                                         MoveCase{-3.0f, -1.0f, -1.0f, 0.0f, -25.0f, 0.0f, 1.0f, false},
                                         MoveCase{0.0f, 0.7f, 0.7f, 0.0f, 0.0f, 0.7f, 0.0f, false},
                                         MoveCase{0.0f, 0.0f, -3.0f, 2.0f, 0.0f, 0.0f, 1.0f, true},
                                         MoveCase{0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, false}));

TEST_F(VehicleTest, SpeedStaysUnderTopSpeedAndRuntimeTuningTakesEffect) {
    Ground(500.0f);
    // Eight seconds at 60 km/h, six at 100 and two of coasting cover at most about 356 m, so a
    // start at -450 keeps the car on the mesh, which ends at 500.
    VehicleController* car = Car({0, 0.1f, -450});
    car->topSpeed = 60.0f;
    car->fullTorqueOverAllWheels = 8000.0f;
    float fastest = 0.0f;
    // Move is repeated before each step, and the peak is sampled after each one so that a brief
    // overshoot is caught. The peak carries over between phases, which works because the limit it
    // is checked against only rises.
    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            car->Move(0.0f, 1.0f, 0.0f, 0.0f);
            Steps(1);
            fastest = std::max(fastest, car->CurrentSpeed());
        }
    };
    drive(400);
    EXPECT_LE(fastest, 60.0f + 1e-3f);
    EXPECT_GT(car->CurrentSpeed(), 59.0f);

    car->topSpeed = 100.0f;  // nitro
    drive(300);
    EXPECT_LE(fastest, 100.0f + 1e-3f);
    EXPECT_GT(car->CurrentSpeed(), 90.0f);

    car->topSpeed = 200.0f;
    // With the limit raised well clear of the current speed, missing torque is the only thing left
    // to stop the car accelerating.
    car->fullTorqueOverAllWheels = 0.0f;
    const float before = car->CurrentSpeed();
    drive(100);
    EXPECT_LT(car->CurrentSpeed(), before) << "no torque, no drive";
}

TEST_F(VehicleTest, HigherSidewaysStiffnessHoldsATighterTurn) {
    Ground(400.0f);
    // The cars start 300 m apart, which leaves room for both turning circles.
    VehicleController* soft = Car({-150, 0.1f, 0}, 1.0f);
    VehicleController* grippy = Car({150, 0.1f, 0}, 3.0f);
    float yawRate[2] = {0, 0};
    int samples = 0;
    for (int i = 0; i < 600; ++i) {
        for (VehicleController* car : {soft, grippy}) {
            // Both cars get the same limit because turning radius depends on speed.
            car->topSpeed = 60.0f;
            // Three seconds straight to build up speed, then full lock.
            car->Move(i < 150 ? 0.0f : 1.0f, 1.0f, 0.0f, 0.0f);
        }
        Steps(1);
        if (i < 400) continue;  // settled into the turn
        ++samples;
        yawRate[0] += std::fabs(soft->sceneObject().GetComponent<Rigidbody>()->angularVelocity().y);
        yawRate[1] += std::fabs(grippy->sceneObject().GetComponent<Rigidbody>()->angularVelocity().y);
    }
    // From km/h to m/s, so that dividing by a yaw rate in radians per second gives metres.
    const float softSpeed = soft->CurrentSpeed() / 3.6f;
    const float grippySpeed = grippy->CurrentSpeed() / 3.6f;
    ASSERT_NEAR(softSpeed, grippySpeed, 0.1f * softSpeed) << "compared at the same speed";
    // On a steady circle the radius is speed over yaw rate, here averaged over the last 200 steps.
    const float softRadius = softSpeed / (yawRate[0] / samples);
    const float grippyRadius = grippySpeed / (yawRate[1] / samples);
    // One load's worth of grip cannot hold more than v^2 / g; three can.
    EXPECT_GT(softRadius, 0.7f * softSpeed * softSpeed / 9.81f);
    EXPECT_LT(grippyRadius, 0.5f * softRadius);
}

TEST_F(VehicleTest, WheelMeshesSitWhereTheirWheelsAre) {
    Ground(100.0f);
    VehicleController* car = Car({0, 0.1f, 0});
    SceneObject& root = car->sceneObject();
    // One mesh beside its wheel (the usual car), one under a scaled object elsewhere.
    car->wheelMeshes.emplace_back(&root.CreateChild("Mesh FL")->transform());
    SceneObject* holder = SceneObject::Create("Holder");
    // The scale would distort a pose written as local values, so this mesh fits only if the pose
    // is applied in world space.
    holder->transform().SetLocalScale({2, 2, 2});
    car->wheelMeshes.emplace_back(&holder->CreateChild("Mesh FR")->transform());
    for (int i = 0; i < 100; ++i) {
        car->Move(0.6f, 1.0f, 0.0f, 0.0f);
        Steps(1);
    }
    // Meshes pair with wheels by index. Only the first two wheels have one here, and the list may
    // be shorter than the wheel list.
    for (int i = 0; i < 2; ++i) {
        Vector3 position;
        Quaternion rotation;
        car->wheelColliders[static_cast<size_t>(i)]->GetWorldPose(position, rotation);
        const Transform& mesh = *car->wheelMeshes[static_cast<size_t>(i)];
        EXPECT_LT(Vector3::Distance(mesh.position(), position), 1e-4f) << "mesh " << i;
        EXPECT_LT(Quaternion::Angle(mesh.rotation(), rotation), 0.05f) << "mesh " << i;
    }
    // Shows that the wheels really turned, without which the matching rotations above would prove
    // little.
    EXPECT_GT(std::fabs(car->wheelColliders[0]->rpm()), 100.0f) << "rolling";
    EXPECT_TRUE(car->wheelColliders[0]->isGrounded());
}

TEST_F(VehicleTest, CarsClonedFromATemplateDriveOnTheirOwnWheels) {
    Ground(200.0f);
    // The template is only a source for the two clones and is never driven itself.
    VehicleController* bot = Car({0, 0.1f, 0}, 1.0f, true);
    SceneObject* first = Instantiate(bot->sceneObject(), {-20, 0.1f, 0}, Quaternion::identity);
    SceneObject* second = Instantiate(bot->sceneObject(), {20, 0.1f, 0}, Quaternion::identity);
    auto* driven = first->GetComponent<VehicleController>();
    auto* parked = second->GetComponent<VehicleController>();
    ASSERT_EQ(driven->wheelColliders.size(), 4u);
    // The wheel references have to be redirected to the copies during cloning. Left as they were,
    // both clones would act on the template's wheels.
    for (const Ref<WheelCollider>& w : driven->wheelColliders)
        EXPECT_EQ(&w->transform().root(), &first->transform()) << "wheels of the clone, not of the template";
    for (int i = 0; i < 150; ++i) {
        driven->Move(0.0f, 1.0f, 0.0f, 0.0f);
        Steps(1);
    }
    EXPECT_GT(driven->CurrentSpeed(), 30.0f);
    // Only the first clone gets Move calls, so motion here would mean the two share wheels or
    // state.
    EXPECT_LT(parked->CurrentSpeed(), 0.5f);
    EXPECT_GT(first->transform().position().z, 10.0f);
}

// An oval of two straights and two half circles, 600 m round, with a bot on it.
class OvalLapTest : public VehicleTest, public testing::WithParamInterface<float> {
protected:
    static constexpr float kLength = 600.0f;
    static constexpr float kRoadHalfWidth = 7.0f;
    static constexpr float kMargin = 2.0f;

    static Vector3 CentreLine(float s) { return OvalTrack::OfLength(kLength).CentreLine(s); }

    // Distance from the centre line near route distance `around`.
    static float OffCentre(const Vector3& p, float around) {
        // Searches 40 m either way of the expected place in 0.25 m steps, so a car that has
        // strayed toward the far side of the oval is not measured against that side. Height is
        // dropped from the position.
        float best = 1e9f;
        for (float s = around - 40.0f; s < around + 40.0f; s += 0.25f)
            best = std::min(best, Vector3::Distance({p.x, 0, p.z}, CentreLine(s)));
        return best;
    }

    void SetUp() override {
        VehicleTest::SetUp();
        Ground(300.0f);
        circuit = SceneObject::Create("Route")->AddComponent<WaypointCircuit>();
        std::vector<Vector3> points;
        // 40 points, 15 m apart. Stopping a metre short of the full length leaves out the point at
        // 600, which would repeat the first one.
        for (float s = 0.0f; s < kLength - 1.0f; s += 15.0f) points.push_back(CentreLine(s));
        circuit->SetPoints(points);
        car = Car(CentreLine(0.0f) + Vector3(0, 0.1f, 0), 2.0f);
        tracker = car->sceneObject().AddComponent<WaypointProgressTracker>();
        // Set before any frame runs, so the tracker has its route from its first update.
        tracker->circuit = circuit;
        driver = car->sceneObject().AddComponent<AiDriver>();
    }

    WaypointCircuit* circuit = nullptr;
    VehicleController* car = nullptr;
    WaypointProgressTracker* tracker = nullptr;
    AiDriver* driver = nullptr;
};

TEST_P(OvalLapTest, BotLapsWithoutLeavingTheRoad) {
    car->topSpeed = GetParam();
    // Tuned as the race tunes its bots.
    car->fullTorqueOverAllWheels = std::clamp(GetParam() / 150.0f * 4500.0f, 4500.0f, 10000.0f);
    // OffCentre feeds the tracker's distance into the oval's own formula, which works only while
    // the two lengths agree.
    ASSERT_NEAR(circuit->Length(), kLength, 1.0f);
    float worst = 0.0f;
    float fastest = 0.0f;
    int steps = 0;
    const int limit = static_cast<int>(45.0f / kStep);
    // Ends at one full lap or after 45 s of simulated time, about 2250 steps.
    for (; steps < limit && tracker->progressDistance < circuit->Length(); ++steps) {
        Steps(1);
        worst = std::max(worst, OffCentre(car->transform().position(), tracker->progressDistance));
        fastest = std::max(fastest, car->CurrentSpeed());
    }
    EXPECT_LT(steps, limit) << "lap not done in 45 s";
    EXPECT_LT(worst, kRoadHalfWidth + kMargin);
    EXPECT_LE(fastest, GetParam() + 1e-3f);
    EXPECT_GT(car->transform().up().y, 0.95f) << "on its wheels";
}

INSTANTIATE_TEST_SUITE_P(TopSpeeds, OvalLapTest, testing::Values(150.0f, 220.0f, 300.0f),
                         [](const auto& p) { return std::to_string(static_cast<int>(p.param)) + "kmh"; });

// Shares the fixture but is not parameterised, so GetParam must not be called here.
TEST_F(OvalLapTest, DisabledDriverDoesNotDrive) {
    driver->SetEnabled(false);
    Steps(100);
    EXPECT_LT(car->CurrentSpeed(), 1.0f);
    driver->SetEnabled(true);
    Steps(150);
    const float driving = car->CurrentSpeed();
    EXPECT_GT(driving, 40.0f);
    driver->SetEnabled(false);
    Steps(50);
    EXPECT_LT(car->CurrentSpeed(), driving) << "coasts once switched off";
}

}  // namespace
