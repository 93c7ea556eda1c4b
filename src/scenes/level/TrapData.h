#pragma once

#include "scenes/level/RoutePlace.h"

#include "platform/core/Math.h"
#include "platform/tween/EaseType.h"

// One moving trap: its body is a box of `size`, and the fields of the kind's component, named
// as the component names them. Fields another kind uses keep their defaults.
//
// A barrier is a boom: its place is the hinge at the left end of its arm (seen facing the
// trap's forward), the arm reaching size.x to the right, so the tilt to 45° about its forward
// axis lifts the arm. Every other body is centred on its place.
struct TrapData {
    enum class Kind { Barrier, Hammer, Sliding, Rotating };
    enum class RotationVector { x, y, z };

    Kind kind = Kind::Barrier;
    RoutePlace place;
    Vector3 size{1.0f, 1.0f, 1.0f};

    float secondsTillNextExecute = 0.0f;                    // barrier, hammer, sliding
    float length = 0.0f;                                    // hammer drop, sliding distance each way
    EaseType type = EaseType::easeInQuad;                   // sliding, rotating
    float rotateTime = 3.0f;                                // rotating
    RotationVector rotationVector = RotationVector::x;      // rotating
    float rotatingAngle = 1.0f;                             // rotating, whole turns per step
};
