#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class Rigidbody;
class VehicleController;

// Drives the player's car along the route: aims beside the route target, slows for corners
// and spin, and feeds one signed throttle value to the vehicle controller.
class CarPathController : public Behaviour<CarPathController> {
public:
    float targetOffset = 0.0f;
    float steer = 0.0f;
    float accel = 0.0f;
    float m_CautiousSpeedFactor = 0.05f;
    float m_CautiousMaxAngle = 50.0f;
    float m_CautiousAngularVelocityFactor = 30.0f;
    float m_SteerSensitivity = 0.05f;
    float m_AccelSensitivity = 0.04f;
    float m_BrakeSensitivity = 1.0f;
    float m_AccelWanderAmount = 0.1f;
    bool m_Driving = false;
    Ref<Transform> m_Target;
    Ref<VehicleController> m_CarController;
    Ref<Rigidbody> m_Rigidbody;
    Vector3 offsetTargetPos;
    float delta = 0.0f;

    void OnEnable() override;
    void FixedUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool reportedMissing_ = false;
};
