/*
 * Reports a wheel's state to readers outside the simulation: its last ground contact and the pose
 * for its mesh, both worked out from values the physics step left behind.
 */
#include "platform/vehicle/WheelCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    // Copied only when grounded; otherwise the caller's hit is left untouched.
    hit = hit_;
    return true;
}

namespace {
Quaternion SteerAndRoll(float steerDegrees, float rollDegrees) {
    const glm::quat roll = Quaternion::TurnX(rollDegrees);
    if (steerDegrees == 0.0f) return roll;
    // Roll applies first and steer second, so the rolling axis turns with the steering.
    return glm::quat(Quaternion::TurnY(steerDegrees)) * roll;
}
}  // namespace

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const Quaternion mount = t.rotation();
    // With 0.3 m of travel and 0.1 m compressed, the wheel sits 0.2 m below its mount.
    position = t.TransformPoint(center) - mount * Vector3::up * (suspensionDistance - compression_);
    rotation = mount * SteerAndRoll(steerAngle, spinDegrees_);
}

void WheelCollider::GetPoseInParent(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const Quaternion mount = t.localRotation();
    position = t.localPosition() + mount * Vector3::Scale(t.localScale(), center) -
               mount * Vector3::up * (suspensionDistance - compression_);
    rotation = mount * SteerAndRoll(steerAngle, spinDegrees_);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return sceneObject().GetComponentInParent<Rigidbody>();
}
