/*
 * Each fixed step measures the car's speed, advances its progress and places the target, in one of
 * two styles. SmoothAlongRoute creeps progressDistance along the spline behind the car, while
 * PointToPoint counts waypoints in progressNum_ and derives the distance from that count.
 * lastPosition_ links one step to the next, so it is updated last.
 */
#include "platform/vehicle/WaypointProgressTracker.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WaypointCircuit.h"

#include <algorithm>
#include <cmath>

namespace {
// Further than any car drives in one fixed step: the car was put somewhere else.
constexpr float kTeleportDistance = 10.0f;
// How far back along the route a car put back is looked for, and in what steps.
constexpr float kRewindReach = 400.0f;
constexpr float kRewindStep = 1.0f;
}  // namespace

void WaypointProgressTracker::Start() {
    rigidbody_ = sceneObject().GetComponentInParent<Rigidbody>();
    if (!target) {
        madeTarget_ = SceneObject::Create(name() + " Waypoint Target");
        target = &madeTarget_->transform();
    }
    // Without this the first step would measure from the origin and could take the car's starting
    // place for a teleport.
    lastPosition_ = transform().position();
    Reset();
}

void WaypointProgressTracker::OnDestroy() {
    // Only a target made by Start is destroyed; one that was assigned belongs to the scene.
    if (madeTarget_) Destroy(madeTarget_.get());
}

void WaypointProgressTracker::RemapReferences(const CloneMap& map) {
    map.Remap(circuit);
    map.Remap(target);
}

void WaypointProgressTracker::Reset() {
    progressDistance = 0.0f;
    progressNum_ = 0;
    if (!circuit) return;
    progressPoint_ = circuit->GetRoutePoint(0.0f);
    // Only this style places the target here; the smooth one does so in its next FixedUpdate.
    if (progressStyle == ProgressStyle::PointToPoint && target && !circuit->points().empty()) {
        target->SetPosition(circuit->points().front());
        target->SetRotation(Quaternion::LookRotation(progressPoint_.direction));
    }
}

// Searches backwards only, and the caller must have checked the circuit. From 900 it tries 899
// down to 500, from 30 it tries 29 down to 0. If nothing is strictly nearer, progress stays as it
// is, so of equally near places the furthest along wins.
void WaypointProgressTracker::RewindTo(const Vector3& position) {
    float nearest = progressDistance;
    float best = Vector3::Distance(circuit->GetRoutePosition(progressDistance), position);
    // Counted in whole steps: at a large enough distance, subtracting one step no longer changes it.
    const float reach = std::isfinite(progressDistance) ? std::clamp(progressDistance, 0.0f, kRewindReach) : 0.0f;
    const int steps = static_cast<int>(reach / kRewindStep);
    for (int step = 1; step <= steps; ++step) {
        const float s = progressDistance - kRewindStep * static_cast<float>(step);
        const float d = Vector3::Distance(circuit->GetRoutePosition(s), position);
        if (d < best) {
            best = d;
            nearest = s;
        }
    }
    progressDistance = nearest;
}

float WaypointProgressTracker::Speed() const {
    if (rigidbody_) return rigidbody_->speed();
    // Without a body, speed comes from the movement since the last step, so this has to run before
    // lastPosition_ is updated.
    return Time::deltaTime > 0.0f ? Vector3::Distance(transform().position(), lastPosition_) / Time::deltaTime : 0.0f;
}

void WaypointProgressTracker::FixedUpdate() {
    if (!circuit || !target) return;
    const Vector3 position = transform().position();
    const float speed = Speed();
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        // Comes before the target is placed, so that the lookahead starts from the rewound
        // distance in this same step.
        if (Vector3::Distance(position, lastPosition_) > kTeleportDistance) RewindTo(position);
        // With the default lookaheads at 20 m/s, the position is taken 7 m ahead and the direction
        // 40 m ahead.
        target->SetPosition(
            circuit->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed).position);
        target->SetRotation(Quaternion::LookRotation(
            circuit->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).direction));
        progressPoint_ = circuit->GetRoutePoint(progressDistance);
        // Once the car is past its progress point, move the point halfway to it.
        const Vector3 toCar = progressPoint_.position - position;
        // A negative dot product means the point lies behind the car. A car 2 m past it moves it
        // on by 1 m; a car still short of it leaves it where it is.
        if (Vector3::Dot(toCar, progressPoint_.direction) < 0.0f) progressDistance += toCar.magnitude() * 0.5f;
    } else {
        const std::vector<Vector3>& points = circuit->points();
        if (points.empty()) return;
        const size_t count = points.size();
        const Vector3 aim = points[static_cast<size_t>(progressNum_) % count];
        if (Vector3::Distance(position, aim) < pointToPointThreshold) {
            ++progressNum_;
            // Summed afresh from the first waypoint, over all laps: with 4 waypoints and
            // progressNum_ at 5, that is the full loop plus the first leg again.
            progressDistance = 0.0f;
            // Distance along the route to the waypoint now aimed at.
            for (int i = 0; i < progressNum_; ++i)
                progressDistance += Vector3::Distance(points[static_cast<size_t>(i) % count], points[static_cast<size_t>(i + 1) % count]);
        }
        // Looked up again because progressNum_ may just have moved on; it grows over laps, so the
        // index is taken modulo the count.
        const Vector3 next = points[static_cast<size_t>(progressNum_) % count];
        target->SetPosition(next);
        // Faces along the leg that leads to this waypoint. Adding count - 1 steps back one without
        // going negative: at 0 of 4 it gives 3.
        target->SetRotation(Quaternion::LookRotation(next - points[static_cast<size_t>(progressNum_ + static_cast<int>(count) - 1) % count]));
        progressPoint_ = circuit->GetRoutePoint(progressDistance);
    }
    lastPosition_ = position;
}
