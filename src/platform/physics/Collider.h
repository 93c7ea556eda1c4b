#pragma once

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"
#include "platform/render/Bounds.h"

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

// Base of every collider. A collider belongs to the rigid body of its nearest ancestor
// (itself included); without one it is static. Disabled or inactive colliders leave the world.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider; empty (zero size at the object) while it is out of the world.
    Bounds bounds() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this whenever their geometry changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class ContactTracker;

    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;  // set while registered; the world outlives every component
    PhysicsBody* body_ = nullptr;    // the body this collider is part of, once attached
};
