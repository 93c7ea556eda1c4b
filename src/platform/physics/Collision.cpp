/*
 * Finds the other side's object through its references, trying the body first; both methods return
 * null when neither reference yields anything.
 */
#include "platform/physics/Collision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

SceneObject* Collision::sceneObject() const {
    if (Rigidbody* rb = rigidbody.get()) return &rb->sceneObject();
    if (Collider* c = collider.get()) return &c->sceneObject();
    return nullptr;
}

Transform* Collision::transform() const {
    SceneObject* go = sceneObject();
    return go ? &go->transform() : nullptr;
}
