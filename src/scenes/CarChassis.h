#pragma once

#include "economy/CarBody.h"
#include "platform/core/Math.h"

#include <array>

// The running gear under a car body, worked out from its measures: where the wheels hang,
// how they are sprung and where the mass sits. Car space, the ground at y = 0 under a car
// at rest.
struct CarChassis {
    float wheelRadius = 0.33f;
    float wheelWidth = 0.22f;
    // Between the left and right wheel centres.
    float track = 1.6f;
    float wheelBase = 2.6f;
    float suspensionDistance = 0.2f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    // How far the springs sit compressed under the car's own weight.
    float restCompression = 0.07f;
    // Height of the wheel mounts; a wheel at rest hangs with its centre one radius up.
    float mountHeight = 0.46f;
    Vector3 centerOfMass;
    // Tyre forces act this high above the ground: at the centre of mass, so cornering and
    // braking do not roll or pitch the body over.
    float forceAppPointDistance = 0.3f;

    static CarChassis For(const CarBody& body);

    // Wheel mounts in wheel order: front right, front left, rear left, rear right.
    std::array<Vector3, 4> Mounts() const;
};
