/*
 * Each frame puts the object at the route point for progressDistance, facing along the route, and
 * only then adds the frame's travel, so the first frame shows the starting distance itself.
 * Clearing followPath freezes both the pose and the distance.
 */
#include "track/PathFollower.h"

#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/WaypointCircuit.h"

void PathFollower::OnEnable() { circuit = FindComponent<WaypointCircuit>(); }

void PathFollower::Update() {
    if (!followPath || !circuit) return;
    const RoutePoint point = circuit->GetRoutePoint(progressDistance);
    Transform& self = transform();
    self.SetPosition(point.position + Vector3::up * yOffset);
    self.LookAt(self.position() + point.direction);
    progressDistance += speed * Time::deltaTime;
}
