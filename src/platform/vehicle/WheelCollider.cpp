#include "platform/vehicle/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    position = t.TransformPoint(center) - t.up() * (suspensionDistance - compression_);
    rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up) *
               Quaternion::AngleAxis(spinDegrees_, Vector3::right);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}
