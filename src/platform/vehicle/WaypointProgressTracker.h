#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/vehicle/RoutePoint.h"

class SceneObject;
class Rigidbody;
class Transform;
class WaypointCircuit;

// Follows a car's progress along a circuit and keeps a target ahead of it on the route for a
// driver to steer at; the target's forward is the route's direction further ahead still,
// where a driver looks to judge its speed. Lookaheads grow with speed (metres per m/s).
class WaypointProgressTracker final : public Behaviour<WaypointProgressTracker> {
public:
    enum class ProgressStyle { SmoothAlongRoute, PointToPoint };

    Ref<WaypointCircuit> circuit;
    // Made (as a free object, gone with the tracker) when left empty.
    Ref<Transform> target;
    float lookAheadForTargetOffset = 5.0f;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 10.0f;
    float lookAheadForSpeedFactor = 1.5f;
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    // PointToPoint: how near the car must come to a waypoint before aiming at the next.
    float pointToPointThreshold = 4.0f;

    // Distance covered along the route; keeps growing over laps. Set it to move the car's place.
    // A car put back along the route (a respawn) takes it up again where it now is, so its
    // target is not left far ahead across the bends between.
    float progressDistance = 0.0f;

    int progressNum() const { return progressNum_; }
    void Reset();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float Speed() const;
    void RewindTo(const Vector3& position);

    Ref<Rigidbody> rigidbody_;
    Ref<SceneObject> madeTarget_;
    RoutePoint progressPoint_;
    int progressNum_ = 0;
    Vector3 lastPosition_;
};
