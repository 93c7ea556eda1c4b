#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ContactDetection.h"
#include "platform/physics/ForceUnit.h"
#include "platform/physics/FrozenAxes.h"

#include <optional>

class PhysicsBody;
class PhysicsWorld;

// A simulated body. Colliders on this object and on descendants without a rigid body of their
// own make up its shape. Values set while the object is inactive are kept and used once it joins.
class Rigidbody final : public Behaviour<Rigidbody> {
public:
    Rigidbody() = default;
    // Copies settings only; the copy gets its own body when it becomes active.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float value);
    // Linear drag: each physics step takes drag × step time of the velocity away; angularDrag likewise.
    float drag() const { return drag_; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Kinematic bodies follow their transform, push dynamic ones and are never moved by them.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    FrozenAxes constraints() const { return constraints_; }
    void SetConstraints(FrozenAxes value);
    ContactDetection contactDetection() const { return contactDetection_; }
    void SetContactDetection(ContactDetection value) { contactDetection_ = value; }
    // A body kept apart moves as any other under gravity, forces and its wheels, but meets
    // nothing: no body, no trigger, not even another one kept apart, and no query sees it. Its
    // own queries (its wheels' rays) still see the world. Nothing it does can change the rest.
    bool apart() const { return apart_; }
    void SetApart(bool value);

    // Local to the object. Until set, the centre of the colliders' volume.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vector3& value);
    float speed() const { return velocity().magnitude(); }

    // The object's pivot and rotation as the body has them; setting teleports body and transform.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);

    void AddForce(const Vector3& force, ForceUnit mode = ForceUnit::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceUnit mode = ForceUnit::Force);
    void AddTorque(const Vector3& torque, ForceUnit mode = ForceUnit::Force);

    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    void ApplySettings();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    FrozenAxes constraints_ = FrozenAxes::None;
    ContactDetection contactDetection_ = ContactDetection::Discrete;
    bool apart_ = false;
    std::optional<Vector3> centerOfMass_;
    Vector3 velocity_;
    Vector3 angularVelocity_;

    PhysicsWorld* world_ = nullptr;  // set while in the world; the world outlives every component
    PhysicsBody* body_ = nullptr;
};
