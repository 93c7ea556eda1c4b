#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/backend/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Only objects torn down without callbacks (process exit) get here still in the world; their
    // neighbours may be gone already, so leave without rebuilding anything.
    if (world_) world_->Discard(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (body_) return body_->rigidbody();
    // Not attached yet (added this frame): the nearest rigid body above, as it will be.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->sceneObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (world_) world_->Flush();
    if (body_) return body_->BoundsOf(*this);
    const Vector3 at = transform().position();
    return Bounds{at, at};
}

void Collider::OnEnable() {
    Engine::Get().GetSystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
    if (world_) world_->ShapeChanged(*this);
}
