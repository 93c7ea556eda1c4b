/*
 * Converts driver input into wheel torques and steer angles, and corrects the body's velocity
 * around the physics step. Move writes the wheels and applies the speed cap, downforce, steering
 * help and traction control. While enabled, the controller listens to the physics world: before a
 * step it hands the wheels to WheelSolver, and afterwards it caps the speed again and places the
 * wheel meshes. The torques stored on the wheel colliders link the two halves.
 */
#include "platform/vehicle/VehicleController.h"
#include "platform/core/PortableMath.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/vehicle/WheelSolver.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMetresPerSecondToKmh = 3.6f;
// Below this, or heading away from the velocity, the foot brake reverses instead of braking.
constexpr float kReverseBelowKmh = 5.0f;
constexpr float kReverseAngle = 50.0f;
// Larger yaw changes in one step are crashes or respawns, not steering.
constexpr float kMaxHelpedYaw = 10.0f;
}  // namespace

// Copies settings and references but leaves the runtime state at its defaults. A copied world_
// would make the new object look registered as a listener before its own OnEnable ran.
VehicleController::VehicleController(const VehicleController& other)
    : Behaviour<VehicleController>(other),
      PhysicsStepListener(other),
      wheelColliders(other.wheelColliders),
      wheelMeshes(other.wheelMeshes),
      accelerationTrails(other.accelerationTrails),
      centerOfMassOffset(other.centerOfMassOffset),
      topSpeed(other.topSpeed),
      fullTorqueOverAllWheels(other.fullTorqueOverAllWheels),
      reverseTorque(other.reverseTorque),
      brakeTorque(other.brakeTorque),
      maxHandbrakeTorque(other.maxHandbrakeTorque),
      maximumSteerAngle(other.maximumSteerAngle),
      downforce(other.downforce),
      steerHelper(other.steerHelper),
      tractionControl(other.tractionControl),
      slipLimit(other.slipLimit),
      trailsEnabled_(other.trailsEnabled_) {}

// OnDisable clears world_, so this only unregisters a controller destroyed while still listening.
VehicleController::~VehicleController() {
    if (world_) world_->RemoveListener(*this);
}

void VehicleController::Awake() {
    rigidbody_ = sceneObject().GetComponent<Rigidbody>();
    // The order found here matters: Move steers the first two entries and puts the handbrake on
    // the rest.
    if (wheelColliders.empty())
        for (WheelCollider* w : sceneObject().GetComponentsInChildren<WheelCollider>(true)) wheelColliders.emplace_back(w);
    if (rigidbody_) rigidbody_->SetCenterOfMass(centerOfMassOffset);
    // Hiding the trails matches trailsShown_ starting out false; ShowTrails acts only on a
    // difference from that flag.
    for (const Ref<SceneObject>& trail : accelerationTrails)
        if (trail) trail->SetActive(false);
}

void VehicleController::OnEnable() {
    world_ = &Engine::Get().GetSystem<PhysicsWorld>();
    world_->AddListener(*this);
}

void VehicleController::OnDisable() {
    if (world_) world_->RemoveListener(*this);
    world_ = nullptr;
}

// The copy constructor takes over the template's references, so without this a clone would turn
// the template's wheels and move its meshes.
void VehicleController::RemapReferences(const CloneMap& map) {
    for (auto& w : wheelColliders) map.Remap(w);
    for (auto& m : wheelMeshes) map.Remap(m);
    for (auto& t : accelerationTrails) map.Remap(t);
    map.Remap(rigidbody_);
}

float VehicleController::CurrentSpeed() const {
    return rigidbody_ ? rigidbody_->speed() * kMetresPerSecondToKmh : 0.0f;
}

void VehicleController::SetTrailsEnabled(bool value) {
    trailsEnabled_ = value;
    ShowTrails();
}

// Meant to be called once per fixed step, because HelpSteer measures the yaw change between calls
// and scales grip by fixedDeltaTime. ApplyDrive has to come before the handbrake and
// ControlTraction, since it overwrites the torques they adjust.
void VehicleController::Move(float steering, float accel, float footbrake, float handbrake) {
    steering = std::clamp(steering, -1.0f, 1.0f);
    accel_ = std::clamp(accel, 0.0f, 1.0f);
    // Flips the sign so brake_ runs from 0 to 1: a footbrake of -0.4 is stored as 0.4, and a
    // positive one as no braking.
    brake_ = -1.0f * std::clamp(footbrake, -1.0f, 0.0f);
    handbrake = std::clamp(handbrake, 0.0f, 1.0f);

    steerAngle_ = steering * maximumSteerAngle;
    for (size_t i = 0; i < wheelColliders.size() && i < 2; ++i)
        if (WheelCollider* w = wheelColliders[i].get()) w->steerAngle = steerAngle_;

    ApplyDrive(accel_, brake_);
    // Taking the larger torque means a light handbrake never weakens a harder foot brake.
    if (handbrake > 0.0f)
        for (size_t i = 2; i < wheelColliders.size(); ++i)
            if (WheelCollider* w = wheelColliders[i].get())
                w->brakeTorque = std::max(w->brakeTorque, handbrake * maxHandbrakeTorque);

    CapSpeed();
    // Pushes along the car's own down direction, growing with speed: at 50 m/s the default of 100
    // gives a force of 5000.
    if (rigidbody_) rigidbody_->AddForce(-transform().up() * (downforce * rigidbody_->speed()));
    HelpSteer();
    ControlTraction();
    ShowTrails();
}

void VehicleController::ApplyDrive(float accel, float footbrake) {
    // Empty references still count as wheels, and the minimum of 1 avoids dividing by zero. With
    // four wheels the default 2500 gives 625 each; reverse and brake torque are applied per wheel
    // without being divided.
    const float wheels = static_cast<float>(std::max<size_t>(wheelColliders.size(), 1));
    // No drive at top speed: spinning the tyres against the limit would only cost grip.
    const Vector3 velocity = rigidbody_ ? rigidbody_->velocity() : Vector3();
    const float speed = velocity.magnitude() * kMetresPerSecondToKmh;
    const float thrust = speed < topSpeed ? accel * fullTorqueOverAllWheels / wheels : 0.0f;
    // True when moving faster than 5 km/h within 50 degrees of straight ahead. Comparing the dot
    // product with the cosine times the speed avoids normalizing the velocity.
    const bool rollingForward =
        speed > kReverseBelowKmh &&
        Vector3::Dot(transform().forward(), velocity) > Portable::Cos(kReverseAngle * Math::Deg2Rad) * velocity.magnitude();
    for (const Ref<WheelCollider>& ref : wheelColliders) {
        WheelCollider* w = ref.get();
        if (!w) continue;
        w->motorTorque = thrust;
        // Clears the previous call's brakes, handbrake included, so a released brake lets go.
        w->brakeTorque = 0.0f;
        if (rollingForward)
            w->brakeTorque = brakeTorque * footbrake;
        else if (footbrake > 0.0f)
            w->motorTorque = -reverseTorque * footbrake;
    }
}

// Scales the whole velocity, vertical part included, and keeps its direction. A top speed of 200
// km/h allows about 55.6 m/s. A car at rest never exceeds the limit, so a zero vector is never
// normalized.
void VehicleController::CapSpeed() {
    if (!rigidbody_) return;
    const Vector3 v = rigidbody_->velocity();
    const float limit = std::max(topSpeed, 0.0f) / kMetresPerSecondToKmh;
    if (v.magnitude() > limit) rigidbody_->SetVelocity(v.normalized() * limit);
}

// Turns the velocity by a share of the car's yaw change since the last call, leaving its speed
// alone. One wheel off the ground, or one empty reference, stops the help; the first grounded call
// afterwards only records the yaw.
void VehicleController::HelpSteer() {
    if (!rigidbody_) return;
    // Grip the tyres have left over: the helper turns the velocity with it, never with more.
    float spareGrip = 0.0f;
    for (const Ref<WheelCollider>& w : wheelColliders) {
        WheelHit hit;
        if (!w || !w->GetGroundHit(hit)) {
            hasPreviousYaw_ = false;  // airborne: nothing to turn the velocity against
            return;
        }
        spareGrip += std::max(hit.sidewaysGrip - hit.sidewaysForce, 0.0f);
    }
    const Vector3 forward = transform().forward();
    const float yaw = Portable::Atan2(forward.x, forward.z) * Math::Rad2Deg;
    const Vector3 velocity = rigidbody_->velocity();
    const float speed = velocity.magnitude();
    if (hasPreviousYaw_ && speed > 0.0f) {
        const float turned = Math::DeltaAngle(previousYaw_, yaw);
        // Force over mass times the step gives a sideways speed change, and dividing by speed
        // gives an angle. With 6000 N spare, 1200 kg and a 0.02 s step, that is 0.1 m/s; at 20 m/s
        // it allows about 0.29 degrees.
        const float most = spareGrip / rigidbody_->mass() * Time::fixedDeltaTime / speed * Math::Rad2Deg;
        const float turn = std::clamp(turned * steerHelper, -most, most);
        if (std::fabs(turned) < kMaxHelpedYaw)
            rigidbody_->SetVelocity(Quaternion::TurnY(turn) * velocity);
    }
    // Stored even when the turn was too large to help with, so the next call compares against the
    // new heading.
    previousYaw_ = yaw;
    hasPreviousYaw_ = true;
}

void VehicleController::ControlTraction() {
    // The slip limit is a divisor below, so zero must leave here as well.
    if (tractionControl <= 0.0f || slipLimit <= 0.0f) return;
    for (const Ref<WheelCollider>& ref : wheelColliders) {
        WheelCollider* w = ref.get();
        WheelHit hit;
        if (!w || w->motorTorque == 0.0f || !w->GetGroundHit(hit)) continue;
        const float excess = std::fabs(hit.forwardSlip) - slipLimit;
        // With a limit of 0.5 and full control, a slip of 0.75 halves the torque and a slip of 1
        // removes it. The cuts don't pile up, because ApplyDrive sets the torque anew in each
        // Move.
        if (excess > 0.0f) w->motorTorque *= 1.0f - tractionControl * std::min(excess / slipLimit, 1.0f);
    }
}

void VehicleController::ShowTrails() {
    const bool show = trailsEnabled_ && accel_ > 0.0f;
    // Trails are switched only on a change, although Move asks every time.
    if (show == trailsShown_) return;
    trailsShown_ = show;
    for (const Ref<SceneObject>& trail : accelerationTrails)
        if (trail) trail->SetActive(show);
}

void VehicleController::BeforePhysicsStep(float dt) {
    if (rigidbody_ && world_) WheelSolver::Step(wheelColliders, *rigidbody_, *world_, dt);
}

void VehicleController::AfterPhysicsStep(float) {
    // Forces in the step can carry the car past the limit Move enforced, so it is applied again.
    CapSpeed();
    PlaceWheelMeshes();
}

void VehicleController::PlaceWheelMeshes() {
    // Meshes and wheels pair up by index; whatever the longer list has left over is ignored.
    for (size_t i = 0; i < wheelMeshes.size() && i < wheelColliders.size(); ++i) {
        Transform* mesh = wheelMeshes[i].get();
        const WheelCollider* w = wheelColliders[i].get();
        if (!mesh || !w) continue;
        Vector3 position;
        Quaternion rotation;
        const Transform* parent = mesh->parent();
        // Mesh and wheel side by side under an unscaled parent (the usual car): stay local.
        if (parent && parent == w->transform().parent() && parent->lossyScale() == Vector3::one) {
            w->GetPoseInParent(position, rotation);
            mesh->SetLocalPosition(position);
            mesh->SetLocalRotation(rotation);
            continue;
        }
        // Any other arrangement goes through world space, where differing parents or scale don't
        // matter.
        w->GetWorldPose(position, rotation);
        mesh->SetPositionAndRotation(position, rotation);
    }
}
