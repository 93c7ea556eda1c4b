#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/vehicle/SuspensionSpring.h"
#include "platform/vehicle/WheelFrictionCurve.h"
#include "platform/vehicle/WheelHit.h"

class Rigidbody;

// One wheel on a child object of a car: a ray-cast suspension with tyre friction. The car's
// VehicleController simulates the wheels it lists, each physics step; `center` is where the
// suspension is mounted, the wheel hangs up to `suspensionDistance` below it.
class WheelCollider final : public Behaviour<WheelCollider> {
public:
    Vector3 center;
    float radius = 0.35f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    SuspensionSpring suspensionSpring;
    // Height above the contact patch where tyre forces act; higher means less body roll.
    float forceAppPointDistance = 0.0f;
    WheelFrictionCurve forwardFriction = kDefaultForwardFriction;
    WheelFrictionCurve sidewaysFriction = kDefaultSidewaysFriction;
    float motorTorque = 0.0f;  // newton-metres, negative drives backwards
    float brakeTorque = 0.0f;  // newton-metres
    float steerAngle = 0.0f;   // degrees about the wheel's up axis, positive to the right

    bool isGrounded() const { return grounded_; }
    float rpm() const { return rpm_; }
    // False while airborne.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel's centre is and how it is turned (steer and roll), for its mesh.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const;

private:
    friend class WheelSolver;
    friend class VehicleController;

    // GetWorldPose in the frame of the wheel's parent, when that parent is unscaled.
    void GetPoseInParent(Vector3& position, Quaternion& rotation) const;

    bool grounded_ = false;
    float rpm_ = 0.0f;
    float compression_ = 0.0f;  // metres up from full extension
    float spinDegrees_ = 0.0f;
    float angularVelocity_ = 0.0f;  // radians per second, positive rolling forward
    WheelHit hit_;
};
