#include "platform/log/LogCapture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineTest.h"
#include "vehicle/CarPathController.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
// Stands in for the vehicle: a speed the test chooses (and, if set, the speed a Move leaves)
// and a record of every Move.
struct FakeVehicle : VehicleController {
    struct MoveCall {
        float steering, accel, footbrake, handbrake;
    };
    float speed = 0.0f;
    std::optional<float> speedAfterMove;
    std::vector<MoveCall> moves;
    void Move(float steering, float accel, float footbrake, float handbrake) override {
        moves.push_back({steering, accel, footbrake, handbrake});
        if (speedAfterMove) speed = *speedAfterMove;
    }
    float CurrentSpeed() const override { return speed; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<FakeVehicle>(*this); }
};

class CarPathControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* car = SceneObject::Create("car");
        body = car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        vehicle = car->AddComponent<FakeVehicle>();
        vehicle->topSpeed = 100.0f;
        target = &SceneObject::Create("target")->transform();
        driver = car->AddComponent<CarPathController>();
        driver->m_Target = target;
        driver->m_Driving = true;
    }
    // The route runs along +z turned by `routeYaw`; the aim point is 10 ahead of the car.
    void PlaceRoute(float routeYaw) {
        target->SetPosition({0, 0, 10});
        target->SetRotation(Quaternion::Euler(0, routeYaw, 0));
    }

    Rigidbody* body = nullptr;
    FakeVehicle* vehicle = nullptr;
    Transform* target = nullptr;
    CarPathController* driver = nullptr;
};

struct ThrottleCase {
    const char* name;
    float routeYaw;
    Vector3 velocity;
    float spin;  // radians per second about y
    float cautiousMaxAngle;
    float currentSpeed;
    float expectedAccel;
};

class Throttle : public CarPathControllerTest, public ::testing::WithParamInterface<ThrottleCase> {};
}  // namespace

TEST_P(Throttle, FollowsWantedSpeedOneStepLate) {
    const ThrottleCase& c = GetParam();
    PlaceRoute(c.routeYaw);
    driver->m_CautiousMaxAngle = c.cautiousMaxAngle;
    body->SetVelocity(c.velocity);
    body->SetAngularVelocity({0, c.spin, 0});
    vehicle->speed = c.currentSpeed;
    driver->FixedUpdate();
    EXPECT_NEAR(driver->accel, c.expectedAccel, 1e-4f);
    ASSERT_EQ(vehicle->moves.size(), 1u);
    EXPECT_EQ(vehicle->moves[0].accel, 0.0f) << "a fresh driver applies no throttle on its first step";
    driver->FixedUpdate();
    EXPECT_NEAR(vehicle->moves[1].accel, c.expectedAccel, 1e-4f);
    EXPECT_NEAR(vehicle->moves[1].footbrake, c.expectedAccel, 1e-4f) << "one signed value for both pedals";
    EXPECT_EQ(vehicle->moves[1].handbrake, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Throttle,
    ::testing::Values(
        // Straight: wanted = top 100; 10 below it gives 0.9 x 0.4.
        ThrottleCase{"straight", 0, {0, 0, 20}, 0, 50, 90, 0.36f},
        // 2 above the wanted speed: brake sensitivity 1, clamped, scaled by 0.9.
        ThrottleCase{"over", 0, {0, 0, 20}, 0, 50, 102, -0.9f},
        // 25 degrees of corner: caution 0.5, wanted 52.5.
        ThrottleCase{"corner", 25, {0, 0, 20}, 0, 50, 50, 0.09f},
        // Facing 25 degrees off the route but sliding along it: the travel direction counts,
        // so no caution and full throttle.
        ThrottleCase{"slidingAlongRoute", 25, {20 * std::sin(25 * Math::Deg2Rad), 0, 20 * std::cos(25 * Math::Deg2Rad)},
                     0, 50, 50, 0.9f},
        // Drifting sideways at 1 m/s, under a tenth of the speed: the heading counts, not the drift.
        ThrottleCase{"creepingUsesHeading", 0, {1, 0, 0}, 0, 50, 50, 0.9f},
        // 1 rad/s of spin: 30 degrees, caution 0.6, wanted 43.
        ThrottleCase{"spin", 0, {0, 0, 20}, 1, 50, 40, 0.108f},
        // No caution at all: wanted stays at top speed whatever the corner.
        ThrottleCase{"noCaution", 90, {0, 0, 20}, 0, 0, 90, 0.36f}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(CarPathControllerTest, SteersTowardTheOffsetAimPoint) {
    struct Case {
        Vector3 aim;
        float offset;
        float steer;
    };
    const float d10 = 10.0f * Math::Deg2Rad;
    const Case cases[] = {
        {{0, 0, 10}, 0, 0.0f},                                      // straight ahead
        {{10 * std::sin(d10), 0, 10 * std::cos(d10)}, 0, 0.5f},    // 10 degrees right: half lock
        {{0, 0, 10}, 10, 1.0f},                                     // offset 10 right: 45 degrees, full lock
        {{-1, 0, -10}, 0, -1.0f},                                   // behind on the left: full lock left
    };
    for (const Case& c : cases) {
        target->SetPosition(c.aim);
        target->SetRotation(Quaternion::identity);
        driver->targetOffset = c.offset;
        driver->FixedUpdate();
        EXPECT_NEAR(driver->steer, c.steer, 1e-3f) << c.aim.x << "," << c.aim.z << " offset " << c.offset;
    }
}

TEST_F(CarPathControllerTest, CoastsWithSteeringWhenNotDriving) {
    PlaceRoute(0);
    target->SetPosition({5, 0, 10});
    driver->m_Driving = false;
    driver->accel = 0.7f;
    driver->FixedUpdate();
    ASSERT_EQ(vehicle->moves.size(), 1u);
    EXPECT_GT(vehicle->moves[0].steering, 0.0f);
    EXPECT_EQ(vehicle->moves[0].accel, 0.0f);
    EXPECT_EQ(vehicle->moves[0].footbrake, 0.0f);
    EXPECT_EQ(vehicle->moves[0].handbrake, -1.0f);
    EXPECT_EQ(driver->accel, 0.7f) << "throttle is left as it was";
}

TEST_F(CarPathControllerTest, StandingCarComparesItsHeadingAndRaisedTopSpeedCounts) {
    PlaceRoute(25);  // car at rest facing +z, route turned 25 degrees: caution 0.5
    vehicle->speed = 50;
    driver->FixedUpdate();
    EXPECT_NEAR(driver->accel, 0.09f, 1e-4f);
    vehicle->topSpeed = 200;  // nitro: wanted 105 from the next step on
    driver->FixedUpdate();
    EXPECT_NEAR(driver->accel, 0.9f, 1e-4f);
}

TEST_F(CarPathControllerTest, PicksTheSensitivityBeforeTheMoveAndTheThrottleFromTheSpeedAfterIt) {
    PlaceRoute(0);
    body->SetVelocity({0, 0, 20});
    vehicle->speed = 102;  // over the wanted 100: brake sensitivity
    vehicle->speedAfterMove = 90;
    driver->FixedUpdate();
    EXPECT_NEAR(driver->accel, 0.9f, 1e-4f) << "0.9 x clamp((100 - 90) x 1)";
}

namespace {
class MissingPart : public CarPathControllerTest, public ::testing::WithParamInterface<std::string> {};
}  // namespace

TEST_P(MissingPart, LeavesTheCarUndrivenAndSaysSoOnce) {
    const std::string& part = GetParam();
    if (part == "target") driver->m_Target = {};
    if (part == "vehicle") driver->m_CarController = {};
    if (part == "rigidbody") driver->m_Rigidbody = {};
    LogCapture log;
    driver->FixedUpdate();
    driver->FixedUpdate();
    EXPECT_TRUE(vehicle->moves.empty());
    EXPECT_EQ(log.Count("CarPathController on 'car': the car needs a route target, a VehicleController and a "
                        "Rigidbody; it is not driven"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Parts, MissingPart, ::testing::Values("target", "vehicle", "rigidbody"),
                         [](const auto& testInfo) { return testInfo.param; });
