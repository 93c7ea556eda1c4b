/*
 * Keeps one Bullet rigid body in step with its anchor transform, its colliders and an optional
 * Rigidbody. Rebuild does the main work: it refreshes the parts, fetches stale shapes, settles the
 * centre of mass, assembles the top shape around it, applies the dynamics and puts the body back
 * into the world. Attach, Discard and MarkStale leave the body dirty for a later Rebuild, while
 * Detach acts at once. Poses go in through PushFromTransform and come back through
 * PullToTransform, converted between the anchor's pivot and the centre of mass by PivotToBody.
 */
#include "platform/physics/backend/PhysicsBody.h"
#include "platform/core/PortableMath.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/backend/BulletMath.h"
#include "platform/physics/backend/ShapeBuilds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace {
// Drag takes drag * dt of the velocity away each step; Bullet's damping keeps (1 - d)^dt.
btScalar DampingFromDrag(float drag) {
    const float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
    const float keep = 1.0f - std::max(drag, 0.0f) * dt;
    if (keep <= 0.0f) return 1.0f;
    // Solves (1 - d)^dt = keep for d. Drag 1 at a step of 0.02 keeps 0.98 per step, and 0.98^50 is
    // about 0.364, so the damping is about 0.636.
    return std::clamp(1.0f - Portable::Pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

btVector3 FreeAxes(FrozenAxes c, FrozenAxes x, FrozenAxes y, FrozenAxes z) {
    return {HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f};
}

PhysicsBody::Kind KindOf(const Rigidbody* owner) {
    if (!owner) return PhysicsBody::Kind::Static;
    return owner->isKinematic() ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
}

std::string Describe(const Collider& c) {
    const ColliderShape::Kind kind = c.shape().kind;
    const char* type = kind == ColliderShape::Kind::Box       ? "BoxCollider"
                       : kind == ColliderShape::Kind::Sphere  ? "SphereCollider"
                       : kind == ColliderShape::Kind::Capsule ? "CapsuleCollider"
                                                              : "MeshCollider";
    return std::string(type) + " on '" + c.name() + "'";
}
}  // namespace

// Starts with mass 0 and an empty shape, and stays out of the world until a Rebuild. The user
// pointer leads from the Bullet object back to this one.
PhysicsBody::PhysicsBody(btDiscreteDynamicsWorld& world, ShapeBuilds& builds, Transform& anchor, Rigidbody* owner,
                         bool apart)
    : world_(world), builds_(builds), anchor_(&anchor), owner_(owner), kind_(KindOf(owner)), apart_(apart) {
    emptyShape_ = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, emptyShape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    const btTransform pose = ToBullet(anchor.position(), anchor.rotation());
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    lockedPosition_ = anchor.position();
}

// The world holds a plain pointer to the body, so the body has to leave it before the members are
// destroyed.
PhysicsBody::~PhysicsBody() {
    RemoveFromWorld();
    for (Part& p : parts_) p.collider->body_ = nullptr;
}

void PhysicsBody::Attach(Collider& collider) {
    Part part{&collider, {}, btTransform::getIdentity(), Vector3::one};
    parts_.push_back(std::move(part));
    collider.body_ = this;
    dirty_ = true;
}

void PhysicsBody::Detach(Collider& collider) {
    auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.collider == &collider; });
    if (it == parts_.end()) return;
    collider.body_ = nullptr;
    parts_.erase(it);
    // A static body without colliders has nothing left to do in the world, but one with a
    // Rigidbody goes on being simulated with the empty shape.
    if (parts_.empty() && !owner_)
        RemoveFromWorld();
    else
        Rebuild();
}

std::vector<Collider*> PhysicsBody::colliders() const {
    std::vector<Collider*> out;
    for (const Part& p : parts_) out.push_back(p.collider);
    return out;
}

void PhysicsBody::Discard(Collider& collider) {
    // Has to come before the part is erased: that frees a shape the body's current top shape may
    // still point to, and it goes on doing so until the next Rebuild.
    RemoveFromWorld();
    std::erase_if(parts_, [&](const Part& p) { return p.collider == &collider; });
    collider.body_ = nullptr;
    dirty_ = true;
}

void PhysicsBody::MarkStale(const Collider& collider) {
    for (Part& p : parts_)
        if (p.collider == &collider) p.stale = true;
    dirty_ = true;
}

// Works out the part's pose relative to the anchor without the anchor's scale, because a Bullet
// transform carries none; scale goes into the shape instead. With an unrotated anchor at x = 10
// and the shape centre at x = 12, the pose origin is x = 2. A changed scale marks the part stale,
// but this method does not clear that flag.
void PhysicsBody::RefreshPose(Part& part) const {
    const Transform& t = part.collider->transform();
    const Quaternion toAnchor = Quaternion::Inverse(anchor_->rotation());
    const Vector3 local = part.collider->shape().center;
    part.heldByAnchor = &t == anchor_ && local == Vector3();
    const Vector3 center = t.TransformPoint(local);
    part.pose = ToBullet(toAnchor * (center - anchor_->position()), toAnchor * t.rotation());
    const Vector3 scale = t.lossyScale();
    if (glm::any(glm::notEqual(glm::vec3(scale), glm::vec3(part.scale)))) part.stale = true;
    part.scale = scale;
}

bool PhysicsBody::PoseDiffers(const Part& part) const {
    Part probe{part.collider, {}, part.pose, part.scale};
    probe.stale = false;
    RefreshPose(probe);
    const btVector3 moved = probe.pose.getOrigin() - part.pose.getOrigin();
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    const btScalar turned = std::fabs(probe.pose.getRotation().dot(part.pose.getRotation()));
    // The limits absorb rounding noise: a squared distance of 1e-10 is a move of 1e-5 units, and
    // the dot product, the cosine of half the angle, lets through a turn of roughly 0.05 degrees.
    return probe.stale || moved.length2() > 1e-10f || turned < 1.0f - 1e-7f;
}

bool PhysicsBody::partsMoved() const {
    for (const Part& p : parts_) {
        const Transform& t = p.collider->transform();
        if (!t.hasChanged) continue;
        if (&t == anchor_ && kind_ != Kind::Static) continue;
        // A part held by the anchor can differ in scale alone, which spares it the costlier pose
        // comparison.
        if (p.heldByAnchor ? t.lossyScale() != p.scale : PoseDiffers(p)) return true;
    }
    return false;
}

// Averages the part centres, weighted by the volume of each shape's bounding box. Volumes 1 at x =
// 0 and 3 at x = 4 give x = 3. Triggers and parts without a shape do not count, and if nothing
// counts the result is the pivot.
Vector3 PhysicsBody::AutomaticCenterOfMass() const {
    Vector3 sum;
    float volume = 0.0f;
    for (const Part& p : parts_) {
        if (p.trigger || !p.shape.shape) continue;
        btVector3 lo, hi;
        p.shape.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const float v = std::max(static_cast<float>(e.x() * e.y() * e.z()), 1e-9f);
        sum += FromBullet(p.pose.getOrigin()) * v;
        volume += v;
    }
    return volume > 0.0f ? sum / volume : Vector3();
}

btVector3 PhysicsBody::Inertia(float mass) const {
    if (!compound_) return btVector3(1, 1, 1) * mass;
    // The box starts inside out, so the first child's bounds replace both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    bool any = false;
    for (int i = 0; i < compound_->getNumChildShapes(); ++i) {
        if (parts_[childParts_[static_cast<size_t>(i)]].trigger) continue;
        btVector3 a, b;
        compound_->getChildShape(i)->getAabb(compound_->getChildTransform(i), a, b);
        lo.setMin(a);
        hi.setMax(b);
        any = true;
    }
    if (!any) return btVector3(1, 1, 1) * mass;
    // A solid box around the colliders: close enough for cars and crates.
    const btVector3 e = hi - lo;
    // Moments of a solid box: with mass 12 and sides 2, 1 and 3 they are 10, 13 and 5.
    const btScalar k = mass / 12.0f;
    return {k * (e.y() * e.y() + e.z() * e.z()), k * (e.x() * e.x() + e.z() * e.z()),
            k * (e.x() * e.x() + e.y() * e.y())};
}

// Multiplied on the right of a pivot pose it gives the body pose, and its inverse leads back. It
// holds no rotation, so both frames are turned alike.
btTransform PhysicsBody::PivotToBody() const {
    return btTransform(btQuaternion::getIdentity(), ToBullet(centerOfMass_));
}

void PhysicsBody::Rebuild() {
    RemoveFromWorld();
    hasTrigger_ = false;
    for (Part& p : parts_) {
        // Has to run before the stale test, since a new scale makes the part stale here.
        RefreshPose(p);
        p.trigger = p.collider->isTrigger();
        hasTrigger_ = hasTrigger_ || p.trigger;
        if (!p.stale) continue;
        // Cleared even if the build then fails, so bad geometry is not tried and logged again
        // until the part is marked stale once more.
        p.stale = false;
        const ColliderShape description = p.collider->shape();
        const bool mustBeConvex = kind_ == Kind::Dynamic;
        if (mustBeConvex && description.kind == ColliderShape::Kind::Mesh && !description.convex)
            Debug::LogWarning(Describe(*p.collider) + " is not convex but sits on a dynamic rigid body: simulated as its convex hull");
        std::string error;
        p.shape = builds_.TakeOrBuild(p.collider, description, p.scale, mustBeConvex, error);
        if (!p.shape.shape) Debug::LogError(Describe(*p.collider) + ": " + error + "; it takes no part in physics");
    }

    centerOfMass_ = !owner_ ? Vector3() : owner_->centerOfMass_ ? *owner_->centerOfMass_ : AutomaticCenterOfMass();
    childParts_.clear();
    // A lone static part lying exactly on the pivot is used without a compound around it. This
    // also lets RayBatch see a triangle mesh as the body's own shape and take its quicker path.
    const bool direct = kind_ == Kind::Static && parts_.size() == 1 && parts_[0].shape.shape &&
                        parts_[0].pose.getOrigin().length2() == 0.0f &&
                        parts_[0].pose.getRotation() == btQuaternion::getIdentity();
    btCollisionShape* top = emptyShape_.get();
    if (direct) {
        top = parts_[0].shape.shape.get();
        compound_.reset();
    } else if (!parts_.empty()) {
        auto compound = std::make_unique<btCompoundShape>(parts_.size() > 8, static_cast<int>(parts_.size()));
        // Moves the children so that the compound's origin is the centre of mass: with that at y =
        // 1, a part at y = 1 becomes a child at y = 0.
        const btTransform shift = PivotToBody().inverse();
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (!parts_[i].shape.shape) continue;
            compound->addChildShape(shift * parts_[i].pose, parts_[i].shape.shape.get());
            // Parts without a shape are skipped, so child and part numbers can drift apart: if
            // part 1 has none, children 0 and 1 stand for parts 0 and 2.
            childParts_.push_back(i);
        }
        compound_ = std::move(compound);
        top = compound_.get();
    } else {
        compound_.reset();
    }
    body_->setCollisionShape(top);

    const btTransform pose = ToBullet(anchor_->position(), anchor_->rotation()) * PivotToBody();
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    dirty_ = false;
    // Comes before AddToWorld because Bullet reads the static flag when a body is added. If the
    // kind has changed, this call runs a whole Rebuild of its own, and the AddToWorld below then
    // finds the body already in the world.
    ApplyDynamics();
    if (!parts_.empty() || owner_) AddToWorld();
}

void PhysicsBody::ApplyDynamics() {
    const Kind wanted = KindOf(owner_);
    if (wanted != kind_) {
        kind_ = wanted;
        // Whether a mesh becomes a hull or triangles depends on the kind, so meshes are made again
        // while other shapes are kept. The nested Rebuild comes back to this method with the kinds
        // equal, which ends the recursion.
        for (Part& p : parts_) p.stale = p.stale || p.shape.isMesh || p.collider->shape().kind == ColliderShape::Kind::Mesh;
        Rebuild();
        return;
    }
    // Both flags are cleared first; for a mass of 0, setMassProps sets the static one again by
    // itself.
    int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kind_ == Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (kind_ == Kind::Dynamic) {
        const float mass = owner_->mass();
        body_->setMassProps(mass, Inertia(mass));
    } else {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
    }
    body_->updateInertiaTensor();
    if (!owner_) return;

    body_->setDamping(DampingFromDrag(owner_->drag()), DampingFromDrag(owner_->angularDrag()));
    const FrozenAxes c = owner_->constraints();
    using RC = FrozenAxes;
    body_->setLinearFactor(FreeAxes(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    body_->setAngularFactor(FreeAxes(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    // Frozen axes stop at once, as a locked joint would.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
    // Without this flag Bullet would give the body the world's gravity when it is added.
    int rigidFlags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!owner_->useGravity()) rigidFlags |= BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(rigidFlags);
    SetGravity(world_.getGravity());
}

void PhysicsBody::SetGravity(const btVector3& gravity) {
    if (kind_ != Kind::Dynamic) return;
    body_->setGravity(owner_->useGravity() ? gravity : btVector3(0, 0, 0));
}

void PhysicsBody::AddToWorld() {
    if (inWorld_) return;
    world_.addRigidBody(body_.get(), owner_ ? kRigidbodyGroup : kColliderGroup, -1);
    inWorld_ = true;
    SetGravity(world_.getGravity());
    // Set after adding, because Bullet puts static bodies to sleep as they are added. A kinematic
    // body is kept from sleeping altogether, and a dynamic one starts awake.
    if (kind_ == Kind::Kinematic)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else if (kind_ == Kind::Dynamic)
        body_->forceActivationState(ACTIVE_TAG);
}

void PhysicsBody::RemoveFromWorld() {
    if (!inWorld_) return;
    world_.removeRigidBody(body_.get());
    inWorld_ = false;
}

// With one part the identifiers do not matter. Otherwise a shape part of -1 means the index is a
// compound child, which childParts_ maps back to its part.
Collider* PhysicsBody::ColliderAt(int shapePart, int index) const {
    if (parts_.size() == 1) return parts_[0].collider;
    if (!compound_) return nullptr;
    if (shapePart == -1) {
        if (index < 0 || static_cast<size_t>(index) >= childParts_.size()) return nullptr;
        return parts_[childParts_[static_cast<size_t>(index)]].collider;
    }
    // A triangle mesh child reports its triangle rather than its place in the compound.
    for (const Part& p : parts_)
        if (p.shape.isMesh) return p.collider;
    return nullptr;
}

// A collider that is not on this body, or has no shape, gives an empty box at the world origin.
Bounds PhysicsBody::BoundsOf(const Collider& collider) const {
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    const btTransform& world = body_->getWorldTransform();
    if (!compound_) {
        if (parts_.size() == 1 && parts_[0].collider == &collider && parts_[0].shape.shape)
            parts_[0].shape.shape->getAabb(world, lo, hi);
    } else {
        for (size_t i = 0; i < childParts_.size(); ++i)
            if (parts_[childParts_[i]].collider == &collider)
                compound_->getChildShape(static_cast<int>(i))
                    ->getAabb(world * compound_->getChildTransform(static_cast<int>(i)), lo, hi);
    }
    return Bounds{FromBullet(lo), FromBullet(hi)};
}

Vector3 PhysicsBody::objectPosition() const {
    return FromBullet((body_->getWorldTransform() * PivotToBody().inverse()).getOrigin());
}

Quaternion PhysicsBody::objectRotation() const {
    return FromBullet(body_->getWorldTransform().getRotation());
}

void PhysicsBody::TeleportObject(const Vector3& position, const Quaternion& rotation) {
    const btTransform pose = ToBullet(position, rotation) * PivotToBody();
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    // Refreshes the broadphase box at once, so queries made before the next step find the body in
    // its new place.
    if (inWorld_) world_.updateSingleAabb(body_.get());
    // Otherwise PullToTransform would drag frozen axes back to where they were before the
    // teleport.
    RelockFrozenAxes();
    if (kind_ == Kind::Dynamic) body_->activate(true);
}

void PhysicsBody::PushFromTransform(bool teleport) {
    const Vector3 position = anchor_->position();
    const Quaternion rotation = anchor_->rotation();
    if (kind_ == Kind::Kinematic && !teleport) {
        // Moved, not teleported: Bullet takes the body's velocity from the step's motion.
        body_->setWorldTransform(ToBullet(position, rotation) * PivotToBody());
        return;
    }
    TeleportObject(position, rotation);
}

void PhysicsBody::RelockFrozenAxes() {
    // This is the centre of mass in world space, not the anchor's pivot, matching the origin
    // PullToTransform corrects.
    lockedPosition_ = FromBullet(body_->getWorldTransform().getOrigin());
}

void PhysicsBody::PullToTransform() {
    btTransform pose = body_->getWorldTransform();
    const btVector3& free = body_->getLinearFactor();
    // A linear factor of 0 marks a frozen axis. If y is locked at 2 and the step left it at 2.003,
    // it goes back to 2 and loses its velocity there.
    if (free.x() == 0 || free.y() == 0 || free.z() == 0) {
        btVector3 origin = pose.getOrigin();
        btVector3 velocity = body_->getLinearVelocity();
        for (int axis = 0; axis < 3; ++axis)
            if (free[axis] == 0) {
                origin[axis] = lockedPosition_[axis];
                velocity[axis] = 0;
            }
        pose.setOrigin(origin);
        body_->setWorldTransform(pose);
        body_->setLinearVelocity(velocity);
    }
    const btTransform pivot = pose * PivotToBody().inverse();
    anchor_->SetPositionAndRotation(FromBullet(pivot.getOrigin()), FromBullet(pivot.getRotation()));
    // Cleared after the write, so partsMoved does not take the simulation's own motion for a move
    // by game code.
    anchor_->hasChanged = false;
    for (const Part& p : parts_) p.collider->transform().hasChanged = false;
}
