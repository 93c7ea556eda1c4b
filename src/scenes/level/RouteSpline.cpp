#include "scenes/level/RouteSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kMaxSampleSpacing = 0.5f;
constexpr float kTangentReach = 0.5f;

// Knot spacing of the centripetal parametrisation.
float KnotStep(const Vector3& a, const Vector3& b) { return std::sqrt(Vector3::Distance(a, b)); }

Vector3 Blend(const Vector3& a, const Vector3& b, float ta, float tb, float t) {
    return glm::vec3(a) * ((tb - t) / (tb - ta)) + glm::vec3(b) * ((t - ta) / (tb - ta));
}

}  // namespace

RouteSpline::RouteSpline(std::vector<Vector3> points) {
    if (points.size() < 2) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (Vector3::Distance(points[i], points[i + 1]) < 1e-4f) return;
    }
    points_ = std::move(points);
    const std::size_t n = points_.size();

    knots_.resize(n + 2);
    knots_[0] = 0.0f;
    knots_[1] = KnotStep(points_[0], points_[1]);  // the mirrored start is as far away as point 1
    for (std::size_t i = 1; i < n; ++i) knots_[i + 1] = knots_[i] + KnotStep(points_[i - 1], points_[i]);
    knots_[n + 1] = knots_[n] + KnotStep(points_[n - 2], points_[n - 1]);

    samples_.push_back({0.0f, 0.0f});
    Vector3 previous = points_[0];
    for (std::size_t segment = 0; segment + 1 < n; ++segment) {
        const float chord = Vector3::Distance(points_[segment], points_[segment + 1]);
        const int steps = std::max(8, static_cast<int>(std::ceil(chord / kMaxSampleSpacing)));
        for (int k = 1; k <= steps; ++k) {
            const float parameter = static_cast<float>(segment) + static_cast<float>(k) / static_cast<float>(steps);
            const Vector3 point = Evaluate(parameter);
            samples_.push_back({samples_.back().distance + Vector3::Distance(previous, point), parameter});
            previous = point;
        }
    }
}

// Barry and Goldman's pyramid over the four points around the segment.
Vector3 RouteSpline::Evaluate(float parameter) const {
    const std::size_t n = points_.size();
    const std::size_t segment = std::min(static_cast<std::size_t>(std::max(parameter, 0.0f)), n - 2);
    const float u = std::clamp(parameter - static_cast<float>(segment), 0.0f, 1.0f);

    const Vector3 p1 = points_[segment];
    const Vector3 p2 = points_[segment + 1];
    const Vector3 p0 = segment == 0 ? Vector3(2.0f * glm::vec3(p1) - glm::vec3(p2)) : points_[segment - 1];
    const Vector3 p3 = segment + 2 == n ? Vector3(2.0f * glm::vec3(p2) - glm::vec3(p1)) : points_[segment + 2];
    const float t0 = knots_[segment];
    const float t1 = knots_[segment + 1];
    const float t2 = knots_[segment + 2];
    const float t3 = knots_[segment + 3];
    const float t = t1 + u * (t2 - t1);

    const Vector3 a1 = Blend(p0, p1, t0, t1, t);
    const Vector3 a2 = Blend(p1, p2, t1, t2, t);
    const Vector3 a3 = Blend(p2, p3, t2, t3, t);
    const Vector3 b1 = Blend(a1, a2, t0, t2, t);
    const Vector3 b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

float RouteSpline::ParameterAt(float distance) const {
    distance = std::clamp(distance, 0.0f, length());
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
    const float from = std::max(distance - kTangentReach, 0.0f);
    const float to = std::min(std::max(distance, 0.0f) + kTangentReach, length());
    const Vector3 direction = Vector3(PointAt(to) - PointAt(from)).normalized();
    return direction == Vector3::zero ? Vector3::forward : direction;
}

RouteFrame RouteSpline::FrameAt(float distance) const {
    const Vector3 forward = ForwardAt(distance);
    Vector3 right = Vector3::Cross(Vector3::up, forward).normalized();
    if (right == Vector3::zero) right = Vector3::right;  // a vertical route: any level axis will do
    return {PointAt(distance), forward, right, Vector3::Cross(forward, right).normalized()};
}

float RouteSpline::BendRadiusAt(float distance) const {
    constexpr float kHalfChord = 4.0f;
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
    return glm::length(ab) * glm::length(bc) * glm::length(c - a) / (2.0f * twiceArea);
}

float RouteSpline::DistanceAtPoint(std::size_t index) const {
    if (samples_.empty()) return 0.0f;
    const float parameter = static_cast<float>(std::min(index, points_.size() - 1));
    const auto found = std::lower_bound(samples_.begin(), samples_.end(), parameter,
                                        [](const Sample& s, float p) { return s.parameter < p; });
    return found == samples_.end() ? length() : found->distance;
}
