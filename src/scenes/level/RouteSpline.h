#pragma once

#include "scenes/level/RouteFrame.h"

#include "platform/core/Math.h"

#include <vector>

// A level's route: a centripetal Catmull-Rom curve through its control points, open from the
// first point (the start) to the last (the end of the road), measured by arc length.
//
// Segment i runs from point i to point i + 1 with knot spacing sqrt(|P[i+1] - P[i]|). The
// missing neighbours at both ends are mirrored: P[-1] = 2 P[0] - P[1], P[n] = 2 P[n-1] - P[n-2].
// Arc length comes from dense sampling (at most half a metre between samples), and distances
// in between are interpolated in the curve parameter, so positions always lie on the curve.
// Anything that follows the same points this way (the waypoint circuit) agrees with it.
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
    std::vector<float> knots_;  // one per point, with the mirrored ends before and after
    std::vector<Sample> samples_;
};
