#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Collider;

// Where a wheel touches the ground, from the last physics step.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;         // suspension force, newtons
    float forwardSlip = 0.0f;   // beyond the forward curve's extremum slip the tyre spins or locks
    float sidewaysSlip = 0.0f;  // tangent of the slip angle (sideways over rolling speed)
    float sidewaysForce = 0.0f; // sideways grip used in the last step, newtons
    float sidewaysGrip = 0.0f;  // the most sideways grip the tyre had, newtons
    Ref<Collider> collider;
};
