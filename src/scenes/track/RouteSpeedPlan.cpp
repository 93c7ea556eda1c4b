#include "scenes/track/RouteSpeedPlan.h"

#include "platform/core/Math.h"
#include "platform/vehicle/WaypointCircuit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Half the run over which a bend's curvature is measured: long enough to smooth the sampling,
// short enough to see the tightest part of a hairpin.
constexpr float kHalfRun = 4.0f;
}  // namespace

RouteSpeedPlan::RouteSpeedPlan(const WaypointCircuit& route, float lateralGrip, float braking) {
    const float length = route.Length();
    if (length <= 0.0f) return;
    const auto count = static_cast<std::size_t>(std::ceil(length / kStep)) + 1;
    speeds_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float s = static_cast<float>(i) * kStep;
        // Turn of the heading in plan view: climbs and drops need no slowing.
        Vector3 before = route.GetRoutePoint(s - kHalfRun).direction;
        Vector3 after = route.GetRoutePoint(s + kHalfRun).direction;
        before.y = 0.0f;
        after.y = 0.0f;
        const float turn = Vector3::Angle(before, after) * Math::Deg2Rad;
        const float curvature = turn / (2.0f * kHalfRun);
        speeds_[i] = curvature > 1e-5f ? std::sqrt(lateralGrip / curvature) : std::numeric_limits<float>::max();
    }
    // Braking in time: no faster anywhere than a car can slow from to what lies ahead.
    for (std::size_t i = count - 1; i-- > 0;) {
        speeds_[i] = std::min(speeds_[i], std::sqrt(speeds_[i + 1] * speeds_[i + 1] + 2.0f * braking * kStep));
    }
}

float RouteSpeedPlan::SpeedAt(float distance) const {
    if (speeds_.empty()) return std::numeric_limits<float>::max();
    const float at = std::clamp(distance / kStep, 0.0f, static_cast<float>(speeds_.size() - 1));
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= speeds_.size()) return speeds_.back();
    return speeds_[i] + (speeds_[i + 1] - speeds_[i]) * (at - static_cast<float>(i));
}
