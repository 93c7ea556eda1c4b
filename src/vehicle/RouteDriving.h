#pragma once

#include "platform/core/Math.h"

class Rigidbody;
class Transform;
class VehicleController;

// The self-steering of a player's car: aims beside the route target, slows for corners and
// spin, and feeds one signed throttle value to the vehicle controller. The player's car runs it
// in CarPathController; a ghost runs its own copy on its own car.
class RouteDriving {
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
    Vector3 offsetTargetPos;
    float delta = 0.0f;

    // One physics step of `car`, whose body is `body` and pivot `self`, toward `target`.
    void Drive(VehicleController& car, const Rigidbody& body, const Transform& self, const Transform& target);
};
