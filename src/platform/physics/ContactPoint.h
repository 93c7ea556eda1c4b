#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Collider;

// One point where two colliders touch, seen from the collider that receives the callback.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider toward this one
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};
