/*
 * Turns a target transform into pedal and steering input, once per fixed step. FixedUpdate picks
 * the heading, asks WantedSpeed how fast to go, turns the speed gap into one signed pedal value
 * and steers at a point drifting sideways around the target. Both drifts come from Noise, offset
 * by a seed drawn in Awake. The result goes to VehicleController::Move, which keeps its last input
 * until called again.
 */
#include "platform/vehicle/AiDriver.h"
#include "platform/core/PortableMath.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"

#include <cmath>
#include <cstdint>

namespace {
// Slower than this (m/s) the heading, not the velocity, says where the car is going.
constexpr float kHeadingFromVelocityAbove = 1.0f;

// Hashes a whole number to a repeatable value from 0 up to, but not including, 1. The last shift
// leaves 24 bits, which a float holds exactly.
float Lattice(int64_t i) {
    uint64_t x = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<float>(x >> 40) / static_cast<float>(1u << 24);
}

// Smooth noise in 0 ... 1: fixed values at whole numbers, eased in between.
float Noise(double x) {
    const double cell = std::floor(x);
    const float t = static_cast<float>(x - cell);
    // The easing is flat at both ends, so neighbouring cells join without a kink.
    const float s = t * t * (3.0f - 2.0f * t);
    const auto i = static_cast<int64_t>(cell);
    return Lattice(i) + (Lattice(i + 1) - Lattice(i)) * s;
}
}  // namespace

void AiDriver::Awake() {
    controller_ = sceneObject().GetComponent<VehicleController>();
    rigidbody_ = sceneObject().GetComponent<Rigidbody>();
    tracker_ = sceneObject().GetComponent<WaypointProgressTracker>();
    wanderSeed_ = Random::value() * 100.0f;
}

void AiDriver::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}

// Without this zero input the wheels would keep the torque of the last Move.
void AiDriver::OnDisable() {
    if (controller_) controller_->Move(0.0f, 0.0f, 0.0f, 0.0f);
}

// Needs target and controller_, which FixedUpdate checks first. With default settings, spinning at
// 1 radian per second counts as 30 degrees; if the route turns less than that, caution is 30 / 50
// = 0.6 and a top speed of 200 becomes 86.
float AiDriver::WantedSpeed(const Vector3& heading) const {
    const float top = controller_->topSpeed;
    const float spin = rigidbody_ ? rigidbody_->angularVelocity().magnitude() * cautiousAngularVelocityFactor : 0.0f;
    float caution = 0.0f;
    switch (brakeCondition) {
        case BrakeCondition::NeverBrake: return top;
        case BrakeCondition::TargetDirectionDifference: {
            const float turn = Vector3::Angle(target->forward(), heading);
            caution = Math::InverseLerp(0.0f, cautiousMaxAngle, std::max(spin, turn));
            break;
        }
        case BrakeCondition::TargetDistance: {
            const float distance = Vector3::Distance(target->position(), transform().position());
            caution = std::max(Math::InverseLerp(0.0f, cautiousMaxAngle, spin),
                               Math::InverseLerp(cautiousMaxDistance, 0.0f, distance));
            break;
        }
    }
    return Math::Lerp(top, top * cautiousSpeedFactor, caution);
}

void AiDriver::FixedUpdate() {
    if (!controller_) return;
    if (!target && tracker_) target = tracker_->target;
    if (!target || !driving) {
        // Below walking pace the foot brake turns into reverse drive, so the handbrake is applied
        // too.
        controller_->Move(0.0f, 0.0f, -1.0f, 1.0f);
        return;
    }
    const Transform& self = transform();
    Vector3 heading = self.forward();
    if (rigidbody_ && rigidbody_->speed() > kHeadingFromVelocityAbove) heading = rigidbody_->velocity();

    const float wanted = WantedSpeed(heading);
    const float current = controller_->CurrentSpeed();
    const float sensitivity = wanted < current ? brakeSensitivity : accelSensitivity;
    // At the default sensitivities, 10 km/h too slow gives 0.4 throttle, while 1 km/h too fast
    // already gives full brake.
    float accel = std::clamp((wanted - current) * sensitivity, -1.0f, 1.0f);
    const double time = Time::fixedTime;
    accel *= (1.0f - accelWanderAmount) + Noise(time * accelWanderSpeed + wanderSeed_) * accelWanderAmount;

    // The extra 50 keeps this drift from following the throttle's when both run at the same speed.
    const float wander = (Noise(time * lateralWanderSpeed + wanderSeed_ + 50.0) * 2.0f - 1.0f) * lateralWanderDistance;
    const Vector3 aim = target->position() + target->right() * wander;
    const Vector3 local = self.InverseTransformPoint(aim);
    const float aimAngle = Portable::Atan2(local.x, local.z) * Math::Rad2Deg;
    const float steer = std::clamp(aimAngle * steerSensitivity, -1.0f, 1.0f);
    // One signed value serves both pedals: Move keeps the positive part as throttle and the
    // negative part as brake.
    controller_->Move(steer, accel, accel, 0.0f);
}
