#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/ContactPoint.h"

#include <vector>

class Collider;
class SceneObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter/Exit report about the other side of a contact.
class Collision {
public:
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Vector3 relativeVelocity;  // other side's velocity minus this side's, at first touch
    std::vector<ContactPoint> contacts;

    // The other side's rigid body object when it has one, else its collider's object.
    SceneObject* sceneObject() const;
    Transform* transform() const;
};
