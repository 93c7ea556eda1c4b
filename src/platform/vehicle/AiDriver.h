#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rigidbody;
class Transform;
class VehicleController;
class WaypointProgressTracker;

// A bot's driver: steers its VehicleController at a target (by default the target of the
// car's WaypointProgressTracker), aims for the car's top speed and slows down where the
// route ahead turns away from its heading or the car spins. Disabled, it does not drive.
class AiDriver final : public Behaviour<AiDriver> {
public:
    enum class BrakeCondition {
        NeverBrake,
        TargetDirectionDifference,  // slow by how far the route ahead turns from the heading
        TargetDistance,             // slow as the target comes closer (for a fixed target)
    };

    float cautiousSpeedFactor = 0.05f;  // share of top speed at full caution
    float cautiousMaxAngle = 50.0f;     // degrees of turn ahead that mean full caution
    float cautiousMaxDistance = 100.0f; // TargetDistance: caution starts this far from the target
    float cautiousAngularVelocityFactor = 30.0f;  // degrees of caution per radian per second of spin
    float steerSensitivity = 0.05f;     // steering per degree of aim angle
    float accelSensitivity = 0.04f;     // throttle per km/h below the wanted speed
    float brakeSensitivity = 1.0f;      // brake per km/h above it
    float lateralWanderDistance = 3.0f; // metres either side of the target; 0 for none
    float lateralWanderSpeed = 0.1f;
    float accelWanderAmount = 0.1f;     // share of the throttle that wanders
    float accelWanderSpeed = 0.1f;
    BrakeCondition brakeCondition = BrakeCondition::TargetDirectionDifference;
    bool driving = true;
    Ref<Transform> target;

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float WantedSpeed(const Vector3& heading) const;

    Ref<VehicleController> controller_;
    Ref<Rigidbody> rigidbody_;
    Ref<WaypointProgressTracker> tracker_;
    float wanderSeed_ = 0.0f;
};
