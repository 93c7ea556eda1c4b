#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

GameObject* Collision::gameObject() const {
    if (Rigidbody* rb = rigidbody.get()) return &rb->gameObject();
    if (Collider* c = collider.get()) return &c->gameObject();
    return nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? &go->transform() : nullptr;
}
