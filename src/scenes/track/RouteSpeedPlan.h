#pragma once

#include <vector>

class WaypointCircuit;

// The fastest a car can take each stretch of an open route: no quicker through a bend than
// its grip holds, and slowing in time for the next one at a braking rate it can keep up. In
// metres per second, for any top speed (cap it with the car's own).
class RouteSpeedPlan {
public:
    static constexpr float kStep = 2.0f;  // metres between the planned points

    RouteSpeedPlan() = default;
    // lateralGrip and braking in m/s².
    RouteSpeedPlan(const WaypointCircuit& route, float lateralGrip, float braking);

    // Distances are clamped to the route.
    float SpeedAt(float distance) const;

private:
    std::vector<float> speeds_;
};
