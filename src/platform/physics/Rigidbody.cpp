/*
 * Holds a body's settings and passes game code's changes on to the simulation. While a body
 * exists, motion and pose are read from it and written to it; without one, the stored velocities
 * and the transform stand in. OnEnable joins the PhysicsWorld, and OnDisable or destruction leaves
 * it. Setters store their value first and then tell the world or the body, so calls made while the
 * object is inactive still count. Forces and torques are not stored: without a body, or on a
 * kinematic one, they are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/backend/BulletMath.h"
#include "platform/physics/backend/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace {
constexpr float kMinMass = 1e-7f;
}  // namespace

// world_ and body_ are left out and stay null. The velocities copied are the stored ones, not the
// live motion of the other's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      contactDetection_(other.contactDetection_),
      apart_(other.apart_),
      centerOfMass_(other.centerOfMass_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

Rigidbody::~Rigidbody() {
    // Covers destruction while still in the world, which would otherwise keep a dangling
    // reference.
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
    Engine::Get().GetSystem<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (!world_) return;
    // Back at rest when the object comes back.
    velocity_ = Vector3();
    angularVelocity_ = Vector3();
    world_->Remove(*this);
}

void Rigidbody::ApplySettings() {
    if (world_) world_->SettingsChanged(*this);
}

void Rigidbody::SetApart(bool value) {
    if (apart_ == value) return;
    PhysicsWorld* world = world_;
    if (!world) {
        apart_ = value;
        return;
    }
    // Bodies cannot move between Bullet scenes: it leaves and joins again, keeping its motion.
    const Vector3 v = velocity();
    const Vector3 w = angularVelocity();
    world->Remove(*this);
    apart_ = value;
    velocity_ = v;
    angularVelocity_ = w;
    world->Add(*this);
}

void Rigidbody::SetMass(float value) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(value > 0.0f)) {
        Debug::LogWarning("Rigidbody on '" + name() + "': mass " + std::to_string(value) + " raised to the minimum " +
                          std::to_string(kMinMass));
        value = kMinMass;
    }
    mass_ = value;
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float value) {
    // A negative drag would speed the spin up, so -0.5 is stored as 0.
    angularDrag_ = std::max(value, 0.0f);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    ApplySettings();
}

void Rigidbody::SetConstraints(FrozenAxes value) {
    constraints_ = value;
    if (body_) body_->RelockFrozenAxes();
    ApplySettings();
}

Vector3 Rigidbody::centerOfMass() const {
    if (body_) return body_->centerOfMass();
    // With no body and no centre set, this is the object's pivot, not the centre of the colliders.
    return centerOfMass_.value_or(Vector3());
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    if (body_) body_->Rebuild();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return FromBullet(body_->bt().getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass());
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBullet(body_->bt().getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!body_) {
        velocity_ = value;
        return;
    }
    btRigidBody& bt = body_->bt();
    if (isKinematic_) return;
    // Bullet does not apply the factor to a velocity set directly. With a linear factor of (1, 0,
    // 1), a value of (3, 2, 1) becomes (3, 0, 1).
    bt.setLinearVelocity(ToBullet(value) * bt.getLinearFactor());
    // Setting zero does not wake a sleeping body, so code that stops it repeatedly lets it rest.
    if (value != Vector3()) bt.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBullet(body_->bt().getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!body_) {
        angularVelocity_ = value;
        return;
    }
    btRigidBody& bt = body_->bt();
    if (isKinematic_) return;
    bt.setAngularVelocity(ToBullet(value) * bt.getAngularFactor());
    if (value != Vector3()) bt.activate(true);
}

Vector3 Rigidbody::position() const {
    return body_ ? body_->objectPosition() : transform().position();
}

void Rigidbody::SetPosition(const Vector3& value) {
    const Quaternion r = rotation();
    transform().SetPosition(value);
    if (body_) {
        body_->TeleportObject(value, r);
        // The body already has the new pose, so the flag is cleared along with it.
        transform().hasChanged = false;
    }
}

Quaternion Rigidbody::rotation() const {
    return body_ ? body_->objectRotation() : transform().rotation();
}

void Rigidbody::SetRotation(const Quaternion& value) {
    const Vector3 p = position();
    transform().SetRotation(value);
    if (body_) {
        body_->TeleportObject(p, value);
        transform().hasChanged = false;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceUnit mode) {
    // Acting through the centre of mass leaves no lever arm, so this adds no spin.
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceUnit mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& bt = body_->bt();
    const btVector3 f = ToBullet(force);
    // Bullet wants the offset from the centre of mass in world axes. An arm of (1, 0, 0) with
    // force (0, 10, 0) gives a torque of (0, 0, 10).
    const btVector3 arm = ToBullet(worldPoint) - bt.getCenterOfMassPosition();
    switch (mode) {
        case ForceUnit::Force: bt.applyForce(f, arm); break;
        // Bullet divides by mass again, so mass cancels: at mass 2, an acceleration of 3 is
        // applied as a force of 6.
        case ForceUnit::Acceleration: bt.applyForce(f * mass_, arm); break;
        case ForceUnit::Impulse: bt.applyImpulse(f, arm); break;
        case ForceUnit::VelocityChange: bt.applyImpulse(f * mass_, arm); break;
    }
    if (force.sqrMagnitude() != 0.0f) bt.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceUnit mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& bt = body_->bt();
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceUnit::Force: bt.applyTorque(t); break;
        case ForceUnit::Impulse: bt.applyTorqueImpulse(t); break;
        // Angular acceleration or velocity change: through the inertia, so any mass turns alike.
        case ForceUnit::Acceleration: bt.applyTorque(bt.getInvInertiaTensorWorld().inverse() * t); break;
        // Added straight to the velocity, so inertia plays no part; the factor must then be
        // applied here to keep locked axes still.
        case ForceUnit::VelocityChange:
            bt.setAngularVelocity(bt.getAngularVelocity() + t * bt.getAngularFactor());
            break;
    }
    if (torque.sqrMagnitude() != 0.0f) bt.activate(true);
}

bool Rigidbody::IsSleeping() const {
    // False without a body, and for kinematic bodies whatever Bullet's activation state.
    return body_ && !isKinematic_ && !body_->bt().isActive();
}
