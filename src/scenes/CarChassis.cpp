#include "scenes/CarChassis.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kGravity = 9.81f;
// Share of the travel the springs give under the car's weight, and the damping ratio: firm
// enough to settle in a few bounces without hopping.
constexpr float kSag = 0.35f;
constexpr float kDampingRatio = 0.55f;
// The tyres stand this far out of the body's sides.
constexpr float kWheelOutset = 0.025f;
}  // namespace

CarChassis CarChassis::For(const CarBody& body) {
    CarChassis c;
    c.wheelRadius = body.wheelRadius;
    c.wheelWidth = std::clamp(0.6f * body.wheelRadius, 0.18f, 0.34f);
    c.track = body.size.x - c.wheelWidth + 2.0f * kWheelOutset;
    c.wheelBase = body.wheelBase;
    // Full bump must not bring the underside down onto the road.
    c.suspensionDistance = std::clamp(0.9f * body.rideHeight, 0.12f, 0.35f);
    c.restCompression = kSag * c.suspensionDistance;
    const float cornerMass = body.mass / 4.0f;
    c.spring = cornerMass * kGravity / c.restCompression;
    c.damper = 2.0f * kDampingRatio * std::sqrt(c.spring * cornerMass);
    c.mountHeight = c.wheelRadius + c.suspensionDistance - c.restCompression;
    // At axle height: low enough that no grip the tyres have can tip even a van over.
    c.centerOfMass = {0.0f, c.wheelRadius, 0.0f};
    c.forceAppPointDistance = c.wheelRadius;
    return c;
}

std::array<Vector3, 4> CarChassis::Mounts() const {
    const float x = track * 0.5f;
    const float z = wheelBase * 0.5f;
    return {{{x, mountHeight, z}, {-x, mountHeight, z}, {-x, mountHeight, -z}, {x, mountHeight, -z}}};
}
