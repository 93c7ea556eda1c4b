#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsStepListener.h"

#include <vector>

class SceneObject;
class PhysicsWorld;
class Rigidbody;
class Transform;
class WheelCollider;

// Drives a car's wheels from steering, throttle and brakes, and keeps it under its top speed.
// On the car's root, beside its Rigidbody. The first two wheels steer; the handbrake holds the
// others. Speeds are km/h (metres per second x 3.6). Move and CurrentSpeed are virtual so
// drivers can be tested against a stand-in.
class VehicleController : public Behaviour<VehicleController>, public PhysicsStepListener {
public:
    // Found among the children when left empty.
    std::vector<Ref<WheelCollider>> wheelColliders;
    // Optional, in wheel order: meshes put where their wheel is after every step.
    std::vector<Ref<Transform>> wheelMeshes;
    // Shown while accelerating with trails enabled (nitro).
    std::vector<Ref<SceneObject>> accelerationTrails;

    Vector3 centerOfMassOffset;
    float topSpeed = 200.0f;
    float fullTorqueOverAllWheels = 2500.0f;
    float reverseTorque = 500.0f;
    float brakeTorque = 20000.0f;
    float maxHandbrakeTorque = 1e8f;
    float maximumSteerAngle = 25.0f;
    float downforce = 100.0f;
    // 0 drives on tyres alone, 1 turns the velocity with the car's heading.
    float steerHelper = 0.65f;
    // 0 off, 1 cuts drive fully once a tyre's forward slip passes slipLimit by as much again.
    float tractionControl = 1.0f;
    float slipLimit = 0.5f;

    VehicleController() = default;
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    // steering -1 ... 1; only accel > 0 drives; only footbrake < 0 brakes (or reverses when
    // slow); handbrake 0 ... 1.
    virtual void Move(float steering, float accel, float footbrake, float handbrake);
    virtual float CurrentSpeed() const;
    float AccelInput() const { return accel_; }
    float BrakeInput() const { return brake_; }
    float CurrentSteerAngle() const { return steerAngle_; }
    bool trailsEnabled() const { return trailsEnabled_; }
    void SetTrailsEnabled(bool value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    void BeforePhysicsStep(float dt) override;
    void AfterPhysicsStep(float dt) override;

private:
    void ApplyDrive(float accel, float footbrake);
    void CapSpeed();
    void HelpSteer();
    void ControlTraction();
    void ShowTrails();
    void PlaceWheelMeshes();

    Ref<Rigidbody> rigidbody_;
    PhysicsWorld* world_ = nullptr;  // while listening; the world outlives every component
    float accel_ = 0.0f;
    float brake_ = 0.0f;
    float steerAngle_ = 0.0f;
    float previousYaw_ = 0.0f;
    bool hasPreviousYaw_ = false;
    bool trailsEnabled_ = false;
    bool trailsShown_ = false;
};
