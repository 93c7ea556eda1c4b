#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/vehicle/RoutePoint.h"

#include <vector>

// A track's route through ordered waypoints, smoothed as a Catmull-Rom spline and measured
// along its length. The waypoints are this object's children in order, unless a list of
// positions is given. Distances wrap on a closed circuit and clamp on an open one.
class WaypointCircuit final : public Behaviour<WaypointCircuit> {
public:
    bool closed = true;

    void SetPoints(std::vector<Vector3> points);
    // After moving the children: the route is measured again on next use.
    void Refresh() { built_ = false; }
    const std::vector<Vector3>& points() const;

    float Length() const;
    RoutePoint GetRoutePoint(float distance) const;
    Vector3 GetRoutePosition(float distance) const { return GetRoutePoint(distance).position; }

private:
    void Build() const;
    float Wrap(float distance) const;

    std::vector<Vector3> givenPoints_;
    bool useGivenPoints_ = false;
    // Dense samples along the spline with their distance from the start and their direction.
    mutable bool built_ = false;
    mutable std::vector<Vector3> waypoints_;
    mutable std::vector<Vector3> samples_;
    mutable std::vector<Vector3> tangents_;
    mutable std::vector<float> distances_;
    // For each whole metre along the route, the first sample beyond it: lookups start there.
    mutable std::vector<uint32_t> metreIndex_;
};
