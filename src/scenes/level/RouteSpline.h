#pragma once

#include "scenes/level/RouteFrame.h"

#include "platform/core/Math.h"

#include <vector>

// A level's route: a uniform Catmull-Rom curve through its control points, open from the
// first point (the start) to the last (the end of the road), measured by arc length. This is
// the curve the vehicle package's open WaypointCircuit draws through the same points, so bots
// and placements agree on where the road is.
//
// Segment i runs from point i to point i + 1, shaped by points i - 1 and i + 2; the missing
// neighbours at both ends are mirrored: P[-1] = 2 P[0] - P[1], P[n] = 2 P[n-1] - P[n-2].
// Uniform parameters overshoot where neighbouring segments differ much in length, so keep the
// points roughly evenly spaced. Arc length comes from dense sampling (at most half a metre
// apart), and distances in between are interpolated in the curve parameter, so positions
// always lie on the curve.
class RouteSpline {
public:
    RouteSpline() = default;
    // Needs at least two points, no two consecutive ones equal; otherwise the route is empty.
    explicit RouteSpline(std::vector<Vector3> points);

    const std::vector<Vector3>& points() const { return points_; }
    bool empty() const { return samples_.empty(); }
    float length() const { return samples_.empty() ? 0.0f : samples_.back().distance; }

    // Distances are clamped to 0 ... length().
    Vector3 PointAt(float distance) const;
    Vector3 ForwardAt(float distance) const;
    RouteFrame FrameAt(float distance) const;
    // Radius of the bend in plan view (heights ignored) through the points 4 m either side;
    // infinite on a straight.
    float BendRadiusAt(float distance) const;
    // Distance along the route at which it passes control point i.
    float DistanceAtPoint(std::size_t index) const;

private:
    struct Sample {
        float distance;
        float parameter;  // segment index + position within it, 0 ... points - 1
    };

    Vector3 Evaluate(float parameter) const;
    float ParameterAt(float distance) const;

    std::vector<Vector3> points_;
    std::vector<Sample> samples_;
};
