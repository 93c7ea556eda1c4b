#include "platform/vehicle/WheelSolver.h"
#include "platform/core/PortableMath.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/backend/BulletMath.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/backend/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr float kRollingResistance = 0.015f;  // of the load, always braking the roll
constexpr float kBumpStopFactor = 10.0f;      // spring multiple once the rim would touch the ground
constexpr int kFrictionPasses = 2;
constexpr float kMaxWheelSpin = 300.0f;  // radians per second
// Sideways slip is the slip angle's tangent; below this rolling speed (m/s) it is measured
// against this speed instead, so a car at rest still grips.
constexpr float kSlipReferenceSpeed = 3.0f;

struct Contact {
    WheelCollider* wheel = nullptr;
    btVector3 at;     // where tyre forces act
    btVector3 arm;    // from the centre of mass
    btVector3 forward;
    btVector3 side;
    float load = 0.0f;
    float lateralLimit = 0.0f;
    float lateral = 0.0f;       // accumulated impulse along side
    float lateralDenominator = 1.0f;
};

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }
}  // namespace

void WheelSolver::Step(const std::vector<Ref<WheelCollider>>& wheels, Rigidbody& rigidbody, PhysicsWorld& world,
                       float dt) {
    PhysicsBody* physicsBody = PhysicsWorld::BodyOf(rigidbody);
    if (!physicsBody || !physicsBody->isDynamic() || dt <= 0.0f) return;
    btRigidBody& body = physicsBody->bt();
    const size_t count = std::min(wheels.size(), kMaxWheels);
    std::array<WheelCollider*, kMaxWheels> live{};
    bool driven = false;
    for (size_t i = 0; i < count; ++i) {
        WheelCollider* w = wheels[i].get();
        if (!w || !w->isActiveAndEnabled()) continue;
        live[i] = w;
        driven = driven || w->motorTorque != 0.0f;
    }
    // A parked car sleeps with its wheels as they were.
    if (!body.isActive() && !driven) return;
    if (driven) body.activate(true);

    std::array<Contact, kMaxWheels> contacts;
    const btVector3 com = body.getCenterOfMassPosition();
    // Wheels straight under an unparented, unscaled car root are placed from the root's own values.
    const Transform& root = rigidbody.transform();
    const bool rootFrame = !root.parent() && root.localScale() == Vector3::one;
    const Vector3 rootPosition = root.localPosition();
    const Quaternion rootRotation = root.localRotation();

    // Each wheel looks for the ground straight down its suspension; the rays go out together.
    std::array<Quaternion, kMaxWheels> turns;
    std::array<PhysicsWorld::BatchRay, kMaxWheels> rays;
    std::array<size_t, kMaxWheels> rayOf{};
    size_t rayCount = 0;
    for (size_t i = 0; i < count; ++i) {
        WheelCollider* w = live[i];
        if (!w) continue;
        const Transform& t = w->transform();
        Vector3 mount;
        if (rootFrame && t.parent() == &root) {
            turns[i] = rootRotation * t.localRotation();
            mount = rootPosition + rootRotation * (t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), w->center));
        } else {
            turns[i] = t.rotation();
            mount = t.TransformPoint(w->center);
        }
        PhysicsWorld::BatchRay& ray = rays[rayCount];
        ray.origin = mount;
        ray.direction = -(turns[i] * Vector3::up);
        ray.maxDistance = w->suspensionDistance + w->radius;
        ray.layerMask = static_cast<int>(world.filter().CollidingLayers(w->sceneObject().layer()));
        ray.hitTriggers = false;
        rayOf[i] = rayCount++;
    }
    world.RaycastBatch(std::span(rays.data(), rayCount), &rigidbody);

    // Suspension: each wheel pushes the body up at its contact, by compression and its rate.
    for (size_t i = 0; i < count; ++i) {
        WheelCollider* w = live[i];
        if (!w) continue;
        const Quaternion turn = turns[i];
        const Vector3 up = turn * Vector3::up;
        const float reach = w->suspensionDistance + w->radius;
        const RaycastHit& ground = rays[rayOf[i]].result;
        w->grounded_ = rays[rayOf[i]].hit;
        if (!w->grounded_) {
            w->compression_ = 0.0f;
            w->hit_ = {};
            // Free wheel: torque spins it, brakes stop it.
            const float inertia = std::max(0.5f * w->mass * w->radius * w->radius, 1e-3f);
            float spin = w->angularVelocity_ + w->motorTorque / inertia * dt;
            const float brake = w->brakeTorque / inertia * dt;
            spin = std::fabs(spin) <= brake ? 0.0f : spin - Sign(spin) * brake;
            w->angularVelocity_ = std::clamp(spin, -kMaxWheelSpin, kMaxWheelSpin);
            continue;
        }
        const float compression = std::clamp(reach - ground.distance, 0.0f, w->suspensionDistance);
        const float rimDepth = std::max(w->radius - ground.distance, 0.0f);
        const btVector3 contactPoint = ToBullet(ground.point);
        const btVector3 upB = ToBullet(up);
        const float closing = -static_cast<float>(body.getVelocityInLocalPoint(contactPoint - com).dot(upB));
        const float force =
            std::max(w->suspensionSpring.spring * (compression + kBumpStopFactor * rimDepth) + w->suspensionSpring.damper * closing,
                     0.0f);
        body.applyImpulse(upB * (force * dt), contactPoint - com);

        Contact& c = contacts[i];
        c.wheel = w;
        c.load = force;
        const btVector3 normal = ToBullet(ground.normal);
        const float steer = w->steerAngle * Math::Deg2Rad;
        const btVector3 heading = ToBullet(turn * Vector3(Portable::Sin(steer), 0.0f, Portable::Cos(steer)));
        c.forward = (heading - normal * heading.dot(normal)).normalized();
        c.side = normal.cross(c.forward);
        c.at = contactPoint + upB * w->forceAppPointDistance;
        c.arm = c.at - com;

        w->compression_ = compression;
        w->hit_.point = ground.point;
        w->hit_.normal = ground.normal;
        w->hit_.forwardDir = FromBullet(c.forward);
        w->hit_.sidewaysDir = FromBullet(c.side);
        w->hit_.force = force;
        w->hit_.collider = ground.collider;
    }

    // Drive and brakes along each tyre, limited by its forward grip.
    for (size_t i = 0; i < count; ++i) {
        Contact& c = contacts[i];
        WheelCollider* w = c.wheel;
        if (!w) continue;
        const float along = static_cast<float>(body.getVelocityInLocalPoint(c.arm).dot(c.forward));
        const float denominator = static_cast<float>(body.computeImpulseDenominator(c.at, c.forward));
        const float drive = w->motorTorque / w->radius * dt;
        const float brakeLimit = (std::max(w->brakeTorque, 0.0f) / w->radius + kRollingResistance * c.load) * dt;
        const float stop = denominator > 0.0f ? -along / denominator : 0.0f;
        const float brake = std::clamp(stop - drive, -brakeLimit, brakeLimit);
        float impulse = drive + brake;
        const float grip = w->forwardFriction.PeakForce(c.load) * dt;
        const float demand = grip > 0.0f ? std::fabs(impulse) / grip : (impulse != 0.0f ? 2.0f : 0.0f);
        w->hit_.forwardSlip = Sign(impulse) * demand * w->forwardFriction.extremumSlip;
        float lateralShare = 1.0f;
        const bool braking = std::fabs(brake) > std::fabs(drive);
        if (demand > 1.0f && braking) {
            // The brakes hold the tyre at its peak grip rather than locking it (ABS).
            impulse = Sign(impulse) * grip;
        } else if (demand > 1.0f) {
            // Wheelspin: grip falls along the forward curve as the spin grows, sideways grip with it.
            const WheelFrictionCurve& f = w->forwardFriction;
            lateralShare = f.Evaluate(demand * f.extremumSlip) / std::max(f.extremumValue, 1e-6f);
            impulse = Sign(impulse) * grip * lateralShare;
        }
        body.applyImpulse(c.forward * impulse, c.arm);

        const float sideways = static_cast<float>(body.getVelocityInLocalPoint(c.arm).dot(c.side));
        w->hit_.sidewaysSlip = sideways / std::max(std::fabs(along), kSlipReferenceSpeed);
        c.lateralLimit = w->sidewaysFriction.Evaluate(w->hit_.sidewaysSlip) * w->sidewaysFriction.stiffness * c.load * dt * lateralShare;
        w->hit_.sidewaysGrip = w->sidewaysFriction.PeakForce(c.load) * lateralShare;
        c.lateralDenominator = static_cast<float>(body.computeImpulseDenominator(c.at, c.side));

        float spin = along / w->radius;
        if (demand > 1.0f && !braking) spin += Sign(drive) * (demand - 1.0f) * 20.0f;
        w->angularVelocity_ = std::clamp(spin, -kMaxWheelSpin, kMaxWheelSpin);
    }

    // Sideways grip: cancel the sliding of each contact patch as far as the slip curve allows.
    for (int pass = 0; pass < kFrictionPasses; ++pass)
        for (size_t i = 0; i < count; ++i) {
            Contact& c = contacts[i];
            if (!c.wheel || c.lateralDenominator <= 0.0f) continue;
            const float sideways = static_cast<float>(body.getVelocityInLocalPoint(c.arm).dot(c.side));
            const float wanted = std::clamp(c.lateral - sideways / c.lateralDenominator, -c.lateralLimit, c.lateralLimit);
            body.applyImpulse(c.side * (wanted - c.lateral), c.arm);
            c.lateral = wanted;
        }

    for (size_t i = 0; i < count; ++i) {
        if (contacts[i].wheel) contacts[i].wheel->hit_.sidewaysForce = std::fabs(contacts[i].lateral) / dt;
        WheelCollider* w = live[i];
        if (!w) continue;
        w->rpm_ = w->angularVelocity_ * 60.0f / (2.0f * Math::PI);
        w->spinDegrees_ = std::fmod(w->spinDegrees_ + w->angularVelocity_ * dt * Math::Rad2Deg, 360.0f);
    }
}
