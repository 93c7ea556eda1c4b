#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;  // the rigid body's transform when the collider has one
};
