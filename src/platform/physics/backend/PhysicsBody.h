#pragma once

#include "platform/core/Math.h"
#include "platform/physics/backend/BulletShape.h"
#include "platform/render/Bounds.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

class Collider;
class Rigidbody;
class ShapeBuilds;
class Transform;

// One Bullet body: a Rigidbody with the colliders attached to it, or one static collider.
// Bodies always act in the pivot frame of their anchor object shifted to the centre of mass.
class PhysicsBody {
public:
    enum class Kind { Static, Kinematic, Dynamic };
    // Broadphase group of a body: with a Rigidbody or without. The overlap filter reads it
    // straight off the proxy, as it is asked for every pair of boxes that meet.
    static constexpr int kColliderGroup = 1;
    static constexpr int kRigidbodyGroup = 2;

    PhysicsBody(btDiscreteDynamicsWorld& world, ShapeBuilds& builds, Transform& anchor, Rigidbody* owner,
                bool apart = false);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    btRigidBody& bt() { return *body_; }
    const btRigidBody& bt() const { return *body_; }
    Rigidbody* rigidbody() const { return owner_; }
    Transform& anchor() const { return *anchor_; }
    Kind kind() const { return kind_; }
    bool isDynamic() const { return kind_ == Kind::Dynamic; }
    // In the scene of bodies that meet nothing (Rigidbody::SetApart).
    bool apart() const { return apart_; }
    bool hasTrigger() const { return hasTrigger_; }
    bool empty() const { return parts_.empty(); }
    // The one collider when the body has one, so contact filtering can decide per body.
    Collider* soleCollider() const { return parts_.size() == 1 ? parts_[0].collider : nullptr; }

    void Attach(Collider& collider);
    // Takes the collider's shape out at once: the collider may be about to go.
    void Detach(Collider& collider);
    // Takes the collider out without rebuilding: its neighbours may already be gone. The body
    // leaves the world until its next Rebuild.
    void Discard(Collider& collider);
    // The collider's geometry or trigger flag changed: its shape is rebuilt on the next Rebuild.
    void MarkStale(const Collider& collider);
    bool dirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }
    // Rebuilds the shapes from the colliders, the mass properties and the body's place in the world.
    void Rebuild();
    // Mass, damping, gravity, constraints and kind from the owning Rigidbody.
    void ApplyDynamics();
    void SetGravity(const btVector3& gravity);

    // Collider from a contact or ray identifier of this body's shape (child index or triangle).
    Collider* ColliderAt(int shapePart, int index) const;
    Bounds BoundsOf(const Collider& collider) const;

    Vector3 centerOfMass() const { return centerOfMass_; }
    Vector3 objectPosition() const;
    Quaternion objectRotation() const;
    // Puts the body where the anchor's transform says, as a teleport or (kinematic) as a move.
    void PushFromTransform(bool teleport);
    void TeleportObject(const Vector3& position, const Quaternion& rotation);
    // Writes a dynamic body's pose back to its transforms, holding frozen axes in place.
    void PullToTransform();
    // Transforms of this body's colliders moved by game code since the last step.
    bool partsMoved() const;
    void RelockFrozenAxes();

    std::vector<Collider*> colliders() const;

    size_t listIndex = 0;            // slot in the world's list for this kind
    uint64_t movedAtStep = 0;        // static bodies: step in which game code last moved them
    bool pulledWhileAsleep = false;  // the pose it fell asleep in has reached the transform
    // Dynamic bodies: the anchor's pose when the step numbered stepPosesRecorded began and
    // ended, what drawing blends between.
    uint64_t stepPosesRecorded = 0;
    Vector3 stepStartPosition;
    Quaternion stepStartRotation;
    Vector3 stepEndPosition;
    Quaternion stepEndRotation;

private:
    struct Part {
        Collider* collider;
        BulletShape shape;
        btTransform pose;  // shape centre in the anchor's pivot frame
        Vector3 scale;
        bool trigger = false;
        bool stale = true;
        // The collider sits on the anchor with its shape centred there: moving or turning the
        // anchor leaves the pose exactly as it is, only a new scale changes it.
        bool heldByAnchor = false;
    };

    void RefreshPose(Part& part) const;
    bool PoseDiffers(const Part& part) const;
    btTransform PivotToBody() const;
    Vector3 AutomaticCenterOfMass() const;
    btVector3 Inertia(float mass) const;
    void AddToWorld();
    void RemoveFromWorld();

    btDiscreteDynamicsWorld& world_;
    ShapeBuilds& builds_;
    Transform* anchor_;
    Rigidbody* owner_;
    Kind kind_;
    bool apart_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCompoundShape> emptyShape_;  // a body with no colliders still needs a shape
    std::vector<Part> parts_;
    std::vector<size_t> childParts_;  // compound child index -> part
    Vector3 centerOfMass_;
    Vector3 lockedPosition_;
    bool inWorld_ = false;
    bool dirty_ = true;
    bool hasTrigger_ = false;
};
