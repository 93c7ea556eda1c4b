/*
 * Checks routes built from waypoints and the tracker that follows a car along them. Most tests lay
 * points on a 50 m circle, where position, direction and length have known answers. They move the
 * car by setting its position, run a frame so the tracker updates, and then compare its progress
 * and target with the circuit. Progress keeps growing past a full lap, while the circuit wraps the
 * distances it is asked for.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kRadius = 50.0f;

// Starts at (0, 0, 50) and heads toward +x: with 12 points, index 3 lies at (50, 0, 0).
std::vector<Vector3> Circle(int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({kRadius * std::sin(a), 0.0f, kRadius * std::cos(a)});
    }
    return points;
}

class WaypointTest : public EngineTest {
protected:
    static WaypointCircuit* MakeCircuit(const std::vector<Vector3>& points, bool closed, bool asChildren) {
        SceneObject* go = SceneObject::Create("Circuit");
        auto* circuit = go->AddComponent<WaypointCircuit>();
        circuit->closed = closed;
        if (!asChildren) {
            circuit->SetPoints(points);
            return circuit;
        }
        // No SetPoints call here: the circuit has to find its waypoints among its children, in the
        // order they were created.
        for (size_t i = 0; i < points.size(); ++i)
            go->CreateChild("Waypoint " + std::to_string(i))->transform().SetPosition(points[i]);
        return circuit;
    }
};

// The parameter chooses between child objects (true) and an explicit list (false), which must give
// the same route.
class WaypointSourceTest : public WaypointTest, public testing::WithParamInterface<bool> {};

TEST_P(WaypointSourceTest, ClosedCircuitFollowsTheCircleAndWrapsDistances) {
    WaypointCircuit* circuit = MakeCircuit(Circle(12), true, GetParam());
    const float length = circuit->Length();
    // The tolerance is about 1.6 m. Twelve straight sides would total only 310.6 m against 314.2,
    // so the route has to curve between waypoints.
    EXPECT_NEAR(length, 2.0f * Math::PI * kRadius, 0.005f * length);

    for (float d = 0.0f; d < length; d += 7.0f) {
        const RoutePoint p = circuit->GetRoutePoint(d);
        EXPECT_NEAR(p.position.magnitude(), kRadius, 0.5f) << "at " << d;
        // On a circle the direction of travel is at right angles to the radius, so the dot product
        // is near zero.
        EXPECT_NEAR(Vector3::Dot(p.direction, p.position.normalized()), 0.0f, 0.02f) << "runs round, at " << d;
        EXPECT_NEAR(p.direction.magnitude(), 1.0f, 1e-4f);
    }
    const Vector3 start = circuit->GetRoutePosition(0.0f);
    EXPECT_NEAR(Vector3::Distance(start, {0, 0, kRadius}), 0.0f, 1e-3f) << "starts at the first waypoint";
    EXPECT_NEAR(Vector3::Distance(circuit->GetRoutePosition(length + 30.0f), circuit->GetRoutePosition(30.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(circuit->GetRoutePosition(-30.0f), circuit->GetRoutePosition(length - 30.0f)), 0.0f, 1e-3f);
    // Waypoints go clockwise seen from above: the route heads from the first toward the second.
    EXPECT_GT(circuit->GetRoutePoint(0.0f).direction.x, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(ListOrChildren, WaypointSourceTest, testing::Bool());

TEST_F(WaypointTest, OpenCircuitRunsFromEndToEndAndClamps) {
    WaypointCircuit* circuit = MakeCircuit({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}}, false, false);
    EXPECT_NEAR(circuit->Length(), 30.0f, 1e-3f);
    const RoutePoint mid = circuit->GetRoutePoint(15.0f);
    EXPECT_NEAR(mid.position.z, 15.0f, 0.3f);
    EXPECT_NEAR(mid.direction.z, 1.0f, 1e-4f);
    // An open route has no lap to wrap into, so distances past either end stay at that end.
    EXPECT_EQ(circuit->GetRoutePosition(-5.0f), Vector3(0, 0, 0));
    EXPECT_EQ(circuit->GetRoutePosition(45.0f), Vector3(0, 0, 30));
}

TEST_F(WaypointTest, TooFewWaypointsGiveAFixedPointInsteadOfARoute) {
    WaypointCircuit* circuit = MakeCircuit({{3, 0, 4}}, true, false);
    // Even a closed circuit has no length with one point, so there is nothing to wrap a distance
    // by and 12 simply gives the point.
    EXPECT_EQ(circuit->Length(), 0.0f);
    EXPECT_EQ(circuit->GetRoutePosition(12.0f), Vector3(3, 0, 4));
}

TEST_F(WaypointTest, TrackerFollowsTheCarAndKeepsItsTargetAhead) {
    WaypointCircuit* circuit = MakeCircuit(Circle(12), true, false);
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition(circuit->GetRoutePosition(0.0f));
    auto* tracker = car->AddComponent<WaypointProgressTracker>();
    tracker->circuit = circuit;
    tracker->lookAheadForTargetOffset = 5.0f;
    // With both factors at zero the leads are the plain offsets: 5 m for the target's position and
    // 20 m for its heading.
    tracker->lookAheadForTargetFactor = 0.0f;
    tracker->lookAheadForSpeedOffset = 20.0f;
    tracker->lookAheadForSpeedFactor = 0.0f;

    // Drive 10 m/s along the route for 10 s.
    float travelled = 0.0f;
    for (int i = 0; i < 500; ++i) {
        // 0.2 m a step, so 500 steps make 100 m.
        travelled += 10.0f * 0.02f;
        car->transform().SetPosition(circuit->GetRoutePosition(travelled));
        RunFrames(1, 0.02f);
    }
    EXPECT_NEAR(tracker->progressDistance, travelled, 1.0f);
    ASSERT_TRUE(tracker->target);
    const float targetLead = Vector3::Distance(tracker->target->position(), car->transform().position());
    EXPECT_NEAR(targetLead, 5.0f, 1.0f);
    const Vector3 speedLookAhead = circuit->GetRoutePoint(tracker->progressDistance + 20.0f).direction;
    EXPECT_GT(Vector3::Dot(tracker->target->forward(), speedLookAhead), 0.999f);

    // The rocket power-up moves a car's place on the route.
    tracker->progressDistance = travelled + 200.0f;
    // Only the progress was moved, not the car, so the tracker must keep the new value and place
    // the target 5 m beyond it, at 205.
    RunFrames(1, 0.02f);
    EXPECT_GT(tracker->progressDistance, travelled + 199.0f) << "a car behind its progress does not pull it back";
    EXPECT_NEAR(Vector3::Distance(tracker->target->position(), circuit->GetRoutePosition(travelled + 205.0f)), 0.0f, 0.5f);

    tracker->Reset();
    EXPECT_EQ(tracker->progressDistance, 0.0f);

    // Copied out first because the tracker is destroyed along with the car.
    Ref<Transform> made = tracker->target;
    Destroy(car);
    // Destroy takes effect as the frame runs, so the reference is checked after it.
    RunFrames(1, 0.02f);
    EXPECT_FALSE(made) << "the target it made goes with it";
}

TEST_F(WaypointTest, ACarPutBackAlongTheRouteTakesItUpWhereItNowIs) {
    WaypointCircuit* circuit = MakeCircuit(Circle(12), true, false);
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition(circuit->GetRoutePosition(0.0f));
    auto* tracker = car->AddComponent<WaypointProgressTracker>();
    tracker->circuit = circuit;
    tracker->lookAheadForTargetFactor = 0.0f;
    float travelled = 0.0f;
    for (int i = 0; i < 1200; ++i) {  // past one lap of the 314 m circle
        travelled += 0.3f;
        car->transform().SetPosition(circuit->GetRoutePosition(travelled));
        RunFrames(1, 0.02f);
    }
    ASSERT_NEAR(tracker->progressDistance, travelled, 1.0f);

    // This time the car itself jumps, which must take progress back with it. It goes from 360 m to
    // 280 m, back across the start of the 314 m lap.
    car->transform().SetPosition(circuit->GetRoutePosition(travelled - 80.0f));
    RunFrames(1, 0.02f);
    EXPECT_NEAR(tracker->progressDistance, travelled - 80.0f, 1.5f);
    // 75 behind the old place is 5 m ahead of the car's new one.
    EXPECT_NEAR(Vector3::Distance(tracker->target->position(), circuit->GetRoutePosition(travelled - 75.0f)), 0.0f, 1.5f)
        << "the target is just ahead of the car again, not across the circle";
}

// Past about 1e8 m a float no longer changes by one metre: the search must count its steps.
TEST_F(WaypointTest, PuttingBackACarFarAlongTheRouteEnds) {
    WaypointCircuit* circuit = MakeCircuit(Circle(12), true, false);
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition(circuit->GetRoutePosition(0.0f));
    auto* tracker = car->AddComponent<WaypointProgressTracker>();
    tracker->circuit = circuit;
    RunFrames(1, 0.02f);
    for (const float distance : {1e15f, 3e38f, -5.0f}) {
        tracker->progressDistance = distance;
        // A jump puts the car back, which searches back along the route for where it now is.
        car->transform().SetPosition(circuit->GetRoutePosition(distance < 0.0f ? 150.0f : 0.0f));
        RunFrames(1, 0.02f);
        // Getting here at all shows the search ended. The check also catches overflow, since 3e38
        // is close to the largest float.
        EXPECT_TRUE(std::isfinite(tracker->progressDistance));
    }
}

TEST_F(WaypointTest, PointToPointTrackerAimsAtTheNextWaypointOnceNearTheCurrentOne) {
    const std::vector<Vector3> points = Circle(8);
    WaypointCircuit* circuit = MakeCircuit(points, true, false);
    SceneObject* car = SceneObject::Create("Car");
    // 130 m from the first waypoint and only 30 m from the fifth, yet the tracker must aim at the
    // first: it goes by order, not by nearness.
    car->transform().SetPosition({0, 0, -80});
    auto* tracker = car->AddComponent<WaypointProgressTracker>();
    tracker->circuit = circuit;
    tracker->progressStyle = WaypointProgressTracker::ProgressStyle::PointToPoint;
    RunFrames(2, 0.02f);
    EXPECT_EQ(tracker->target->position(), points[0]);

    car->transform().SetPosition(points[0] + Vector3(1, 0, 0));
    RunFrames(1, 0.02f);
    EXPECT_EQ(tracker->progressNum(), 1);
    EXPECT_EQ(tracker->target->position(), points[1]);
    // Progress is the straight distance between the two waypoints, 2 * 50 * sin(22.5°) = 38.3 m,
    // not the 39.3 m arc.
    EXPECT_NEAR(tracker->progressDistance, Vector3::Distance(points[0], points[1]), 1e-3f);
}

}  // namespace
