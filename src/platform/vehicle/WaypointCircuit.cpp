/*
 * Turns waypoints into a smoothed route that can be looked up by distance. Build caches samples
 * along the spline, the running distance at each one, a per-metre index into them and their
 * directions. It runs on first use, and again once SetPoints or Refresh clears built_.
 * GetRoutePoint brings a distance into range, finds the two samples around it and blends their
 * positions and directions.
 */
#include "platform/vehicle/WaypointCircuit.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSampleSpacing = 1.0f;  // metres; a 40 m bend strays under 3 mm from the spline
// Short segments keep their curve: a 3 m segment would get 3 steps by spacing alone, but is raised
// to 8.
constexpr int kMinSamplesPerSegment = 8;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the bend, so neighbouring segments
// meet at their shared waypoint.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * glm::vec3(p1) + (glm::vec3(p2) - glm::vec3(p0)) * t +
                   (2.0f * glm::vec3(p0) - 5.0f * glm::vec3(p1) + 4.0f * glm::vec3(p2) - glm::vec3(p3)) * t2 +
                   (3.0f * glm::vec3(p1) - glm::vec3(p0) - 3.0f * glm::vec3(p2) + glm::vec3(p3)) * t3);
}
}  // namespace

// The given list replaces the children from here on, even when it is empty.
void WaypointCircuit::SetPoints(std::vector<Vector3> points) {
    givenPoints_ = std::move(points);
    useGivenPoints_ = true;
    built_ = false;
}

const std::vector<Vector3>& WaypointCircuit::points() const {
    Build();
    return waypoints_;
}

void WaypointCircuit::Build() const {
    if (built_) return;
    // Set before the early return below, so a route with too few waypoints warns once per rebuild,
    // not on each query.
    built_ = true;
    waypoints_.clear();
    if (useGivenPoints_) {
        waypoints_ = givenPoints_;
    } else {
        const Transform& t = transform();
        for (size_t i = 0; i < t.childCount(); ++i) waypoints_.push_back(t.GetChild(i).position());
    }
    samples_.clear();
    tangents_.clear();
    distances_.clear();
    metreIndex_.clear();
    const size_t n = waypoints_.size();
    if (n < 2) {
        Debug::LogWarning("WaypointCircuit on '" + name() + "' has " + std::to_string(n) +
                          " waypoints; a route needs at least 2, so it stays at its first point");
        return;
    }
    auto at = [&](long i) -> Vector3 {
        const long count = static_cast<long>(n);
        // The remainder of a negative index is negative in C++, so count is added before the
        // second one: with 4 waypoints, -1 becomes 3.
        if (closed) return waypoints_[static_cast<size_t>(((i % count) + count) % count)];
        // Open ends continue straight on, so the spline passes through the end points.
        if (i < 0) return 2.0f * glm::vec3(waypoints_[0]) - glm::vec3(waypoints_[1]);
        if (i >= count) return 2.0f * glm::vec3(waypoints_[n - 1]) - glm::vec3(waypoints_[n - 2]);
        return waypoints_[static_cast<size_t>(i)];
    };
    const long segments = static_cast<long>(closed ? n : n - 1);
    for (long s = 0; s < segments; ++s) {
        const Vector3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        const int steps = std::max(kMinSamplesPerSegment, static_cast<int>(std::ceil(Vector3::Distance(p1, p2) / kSampleSpacing)));
        // Stops short of t = 1, because the next segment's first sample is that same point.
        for (int k = 0; k < steps; ++k) samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / steps));
    }
    // The end point the loop left out; on a closed route it repeats the first sample, so the
    // distances include the stretch back to the start.
    samples_.push_back(closed ? samples_.front() : waypoints_.back());

    distances_.resize(samples_.size());
    distances_[0] = 0.0f;
    for (size_t i = 1; i < samples_.size(); ++i) distances_[i] = distances_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);

    // A 12.4 m route gets entries for metres 0 to 13, so the whole part of an in-range distance
    // has an entry.
    const auto metres = static_cast<size_t>(distances_.back()) + 1;
    metreIndex_.resize(metres + 1);
    size_t first = 0;
    for (size_t m = 0; m <= metres; ++m) {
        while (first < distances_.size() && distances_[first] <= static_cast<float>(m)) ++first;
        metreIndex_[m] = static_cast<uint32_t>(first);
    }

    tangents_.resize(samples_.size());
    const size_t last = samples_.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        // Closed: the first and last samples are the same place and share their neighbours.
        const Vector3 before = i > 0 ? samples_[i - 1] : (closed ? samples_[last - 1] : samples_[0]);
        const Vector3 after = i < last ? samples_[i + 1] : (closed ? samples_[1] : samples_[last]);
        tangents_[i] = Vector3(after - before).normalized();
    }
}

float WaypointCircuit::Length() const {
    Build();
    return distances_.empty() ? 0.0f : distances_.back();
}

// Needs a built route with samples, since it reads the last distance; GetRoutePoint returns
// earlier when there are none.
float WaypointCircuit::Wrap(float distance) const {
    const float length = distances_.back();
    if (length <= 0.0f) return 0.0f;
    return closed ? Math::Repeat(distance, length) : std::clamp(distance, 0.0f, length);
}

RoutePoint WaypointCircuit::GetRoutePoint(float distance) const {
    Build();
    if (samples_.empty()) {
        const Vector3 at = waypoints_.empty() ? transform().position() : waypoints_.front();
        return {at, transform().forward()};
    }
    const float d = Wrap(distance);
    // The entry for the whole metre is never past the sample wanted, so the scan only moves
    // forward: 7.6 m starts at the first sample beyond 7 m.
    size_t upper = metreIndex_[std::min(static_cast<size_t>(d), metreIndex_.size() - 1)];
    while (upper < distances_.size() && distances_[upper] <= d) ++upper;
    // At the very end no sample lies beyond d; the clamp then picks the last pair.
    const size_t i = std::clamp<size_t>(upper, 1, samples_.size() - 1);
    const float span = distances_[i] - distances_[i - 1];
    const float t = span > 0.0f ? (d - distances_[i - 1]) / span : 0.0f;
    const Vector3 direction = Vector3::Lerp(tangents_[i - 1], tangents_[i], t).normalized();
    return {Vector3::Lerp(samples_[i - 1], samples_[i], t), direction};
}
