/*
 * Answers questions about a smooth curve through the given points by distance travelled along it.
 * The constructor walks the curve once and fills a table pairing running distance with spline
 * parameter; later queries look a distance up there and evaluate the curve at the parameter found.
 * Directions, frames and bend radii are then derived from nearby points.
 */
#include "scenes/level/RouteSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kMaxSampleSpacing = 0.5f;
constexpr float kTangentReach = 0.5f;


}  // namespace

// Too few points, or two neighbours almost on top of each other, leave the route empty. The
// queries test for that before reaching Evaluate, whose n - 2 would wrap around without points.
RouteSpline::RouteSpline(std::vector<Vector3> points) {
    if (points.size() < 2) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (Vector3::Distance(points[i], points[i + 1]) < 1e-4f) return;
    }
    points_ = std::move(points);
    const std::size_t n = points_.size();

    samples_.push_back({0.0f, 0.0f});
    Vector3 previous = points_[0];
    for (std::size_t segment = 0; segment + 1 < n; ++segment) {
        const float chord = Vector3::Distance(points_[segment], points_[segment + 1]);
        // At least 8 steps even on short segments: a 3 m chord gets 8, a 10 m chord 20.
        const int steps = std::max(8, static_cast<int>(std::ceil(chord / kMaxSampleSpacing)));
        for (int k = 1; k <= steps; ++k) {
            const float parameter = static_cast<float>(segment) + static_cast<float>(k) / static_cast<float>(steps);
            const Vector3 point = Evaluate(parameter);
            samples_.push_back({samples_.back().distance + Vector3::Distance(previous, point), parameter});
            previous = point;
        }
    }
}

Vector3 RouteSpline::Evaluate(float parameter) const {
    const std::size_t n = points_.size();
    // Capping the segment lets the end of the route evaluate: with 4 points, parameter 3 becomes
    // segment 2 with t = 1, the last point.
    const std::size_t segment = std::min(static_cast<std::size_t>(std::max(parameter, 0.0f)), n - 2);
    const float t = std::clamp(parameter - static_cast<float>(segment), 0.0f, 1.0f);

    const glm::vec3 p1 = points_[segment];
    const glm::vec3 p2 = points_[segment + 1];
    // The end segments lack an outer neighbour, so one is mirrored through the end point. With
    // only two points the curve becomes a straight line.
    const glm::vec3 p0 = segment == 0 ? 2.0f * p1 - p2 : glm::vec3(points_[segment - 1]);
    const glm::vec3 p3 = segment + 2 == n ? 2.0f * p2 - p1 : glm::vec3(points_[segment + 2]);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

float RouteSpline::ParameterAt(float distance) const {
    distance = std::clamp(distance, 0.0f, length());
    // The first sample is at distance 0 and the distance is clamped, so the match is never the
    // first sample and the step back to `a` stays in range.
    const auto after = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                        [](float d, const Sample& s) { return d < s.distance; });
    if (after == samples_.end()) return samples_.back().parameter;
    const Sample& a = *(after - 1);
    const Sample& b = *after;
    const float span = b.distance - a.distance;
    return span > 0.0f ? a.parameter + (b.parameter - a.parameter) * (distance - a.distance) / span : a.parameter;
}

Vector3 RouteSpline::PointAt(float distance) const {
    if (samples_.empty()) return Vector3::zero;
    return Evaluate(ParameterAt(distance));
}

Vector3 RouteSpline::ForwardAt(float distance) const {
    if (samples_.empty()) return Vector3::forward;
    // Near an end the window shrinks to one side: at distance 0 it spans 0 to 0.5.
    const float from = std::max(distance - kTangentReach, 0.0f);
    const float to = std::min(std::max(distance, 0.0f) + kTangentReach, length());
    const Vector3 direction = Vector3(PointAt(to) - PointAt(from)).normalized();
    return direction == Vector3::zero ? Vector3::forward : direction;
}

RouteFrame RouteSpline::FrameAt(float distance) const {
    const Vector3 forward = ForwardAt(distance);
    // Crossing with world up keeps right level; the road's own up then follows from forward and
    // right.
    Vector3 right = Vector3::Cross(Vector3::up, forward).normalized();
    if (right == Vector3::zero) right = Vector3::right;  // a vertical route: any level axis will do
    return {PointAt(distance), forward, right, Vector3::Cross(forward, right).normalized()};
}

float RouteSpline::BendRadiusAt(float distance) const {
    constexpr float kHalfChord = 4.0f;
    // Held 4 m from the ends so the three points don't collapse there; on a 20 m route, distance 1
    // is measured at 4.
    const float at = std::clamp(distance, kHalfChord, std::max(length() - kHalfChord, kHalfChord));
    const auto flat = [this](float d) {
        const Vector3 p = PointAt(d);
        return glm::vec2(p.x, p.z);
    };
    const glm::vec2 a = flat(at - kHalfChord);
    const glm::vec2 b = flat(at);
    const glm::vec2 c = flat(at + kHalfChord);
    const glm::vec2 ab = b - a;
    const glm::vec2 bc = c - b;
    const float twiceArea = std::fabs(ab.x * bc.y - ab.y * bc.x);
    if (twiceArea < 1e-6f) return std::numeric_limits<float>::infinity();
    // Radius of the circle through the three points, seen from above so climbs don't count as
    // bends: sides 3, 4 and 5 have twice the area 12, giving 60 / 24 = 2.5.
    return glm::length(ab) * glm::length(bc) * glm::length(c - a) / (2.0f * twiceArea);
}

float RouteSpline::DistanceAtPoint(std::size_t index) const {
    if (samples_.empty()) return 0.0f;
    const float parameter = static_cast<float>(std::min(index, points_.size() - 1));
    // Each route point was sampled at a whole-number parameter, so the search lands exactly on it.
    const auto found = std::lower_bound(samples_.begin(), samples_.end(), parameter,
                                        [](const Sample& s, float p) { return s.parameter < p; });
    return found == samples_.end() ? length() : found->distance;
}
