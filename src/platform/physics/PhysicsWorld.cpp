/*
 * Runs the physics simulation on top of Bullet and keeps scene transforms and bodies in step with
 * each other. Rigid bodies and colliders register here; collider attachment and shape rebuilding
 * are queued and done by Flush, which steps and ray queries call first. A fixed step pushes
 * transforms into Bullet, lets listeners act, limits fast falls, simulates, and pulls the results
 * back before contact callbacks go out. Bodies are owned by four lists, one each for static,
 * kinematic and dynamic bodies and one for those simulated in a separate scene.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/backend/BulletMath.h"
#include "platform/physics/backend/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/backend/PhysicsBody.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/backend/RayBatch.h"
#include "platform/physics/backend/RayQuery.h"
#include "platform/physics/backend/ShapeBuilds.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace {
// Bullet rays need an end; nothing in a level is this far away.
constexpr float kMaxRayLength = 1e5f;
// Up to this reach a lone ray costs less gathering what lies in its box than walking the
// broadphase tree along it; beyond it the box holds too much of a track.
constexpr float kBatchedRayReach = 10.0f;
// Falls of less than this in one step (20 m/s) cannot take a car through the road; driving
// fast down a slope stays below it.
constexpr float kShortestGuardedFall = 0.4f;
// How far a guarded fall may go into the surface it lands on: shallow enough that the contact
// pushes the body back out on top.
constexpr float kLandingDepth = 0.05f;
}  // namespace

// The tracker refers to the filter, the scene takes both, and the ray batch takes the scene's
// world. Members are initialised in the order the class declares them, so that order must keep
// each one after those it uses.
PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<CollisionFilter>()),
      contacts_(std::make_unique<ContactTracker>(*filter_)),
      bullet_(std::make_unique<BulletScene>(*filter_, *contacts_)),
      rayBatch_(std::make_unique<RayBatch>(bullet_->world())),
      shapeBuilds_(std::make_unique<ShapeBuilds>()) {
    bullet_->world().setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

// Every component has left by now (scenes unload before systems go), so no body is left to free.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
    return FromBullet(bullet_->world().getGravity());
}

// The separate scene may not exist yet; CreateBody copies the main scene's gravity when it makes
// one.
void PhysicsWorld::SetGravity(const Vector3& value) {
    bullet_->world().setGravity(ToBullet(value));
    if (apartScene_) apartScene_->world().setGravity(ToBullet(value));
    // Bullet only tells awake bodies.
    for (auto& b : dynamic_) b->SetGravity(ToBullet(value));
    for (auto& b : apart_) b->SetGravity(ToBullet(value));
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    // New colliders' shapes are part of loading a scene, not of the step.
    Flush();
    const auto start = std::chrono::steady_clock::now();
    PushTransforms();
    const uint64_t step = bullet_->nextStep();
    // Taken after game code's moves are pushed and before the simulation, so a teleport is not
    // blended as if it were motion.
    RecordStepStarts(step);
    // Indexed because a listener may add another during the call, which can reallocate the vector.
    // One added here is reached in this same loop.
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i]) listeners_[i]->BeforePhysicsStep(dt);
    // Listeners may have changed velocities, so falls are judged after them and just before Bullet
    // uses the result.
    CutShortFalls(dt);
    bullet_->Step(dt);
    if (!apart_.empty()) apartScene_->Step(dt);
    PullTransforms();
    RecordStepEnds();
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i]) listeners_[i]->AfterPhysicsStep(dt);
    // Slots nulled by RemoveListener are dropped only here, when neither loop is running.
    std::erase(listeners_, nullptr);
    // The game's answers to the step's contacts are frame work, not physics.
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    contacts_->Dispatch();
}

// Limits the downward speed of Continuous bodies whose next step would carry them past the surface
// below. For example, with dt 0.02, v.y -30 and gravity -9.81, drop is about 0.604. If the surface
// is 0.8 below the centre and the box reaches 0.5 below it, allowed is 0.3 + 0.05 = 0.35, so the
// fall is shortened.
void PhysicsWorld::CutShortFalls(float dt) {
    ForEachMoving([&](PhysicsBody& moving) {
        PhysicsBody* b = &moving;
        const Rigidbody* owner = b->rigidbody();
        btRigidBody& body = b->bt();
        if (!owner || owner->contactDetection() != ContactDetection::Continuous || !body.isActive())
            return;
        const btVector3 v = body.getLinearVelocity();
        const float gravityY = static_cast<float>(body.getGravity().y());
        // Bullet adds gravity to the velocity before moving the body, so the predicted drop
        // includes it. Positive means downward; a rising body gives a negative value and is
        // skipped below.
        const float drop = -(static_cast<float>(v.y()) + gravityY * dt) * dt;
        if (drop < kShortestGuardedFall) return;
        btVector3 lo, hi;
        body.getAabb(lo, hi);
        const Vector3 centre = FromBullet(body.getCenterOfMassPosition());
        // Distance from the centre of mass to the bottom of the bounding box, since the ray starts
        // at the centre but the bottom lands first.
        const float below = centre.y - static_cast<float>(lo.y());
        const int mask = static_cast<int>(filter_->CollidingLayers(owner->sceneObject().layer()));
        RaycastHit hit;
        // The ray reaches just as far as the bottom of the box would get in this step. It skips
        // triggers, layers this object does not collide with, and the body itself.
        if (!Raycast(centre, Vector3(0.0f, -1.0f, 0.0f), drop + below, mask, false, &hit, owner)) return;
        // Clamped at zero for a surface already above the bottom of the box, which leaves only the
        // landing depth.
        const float allowed = std::max(hit.distance - below, 0.0f) + kLandingDepth;
        if (drop <= allowed) return;
        // Gravity is taken out because the step adds it again. In the example y becomes -17.5 +
        // 0.196 = -17.304, which the step turns into -17.5, a move of 0.35. Sideways speed is
        // kept.
        body.setLinearVelocity({v.x(), -allowed / dt - gravityY * dt, v.z()});
    });
}

// Carries moves made by game code into Bullet and clears hasChanged, so each move is pushed once.
// A body whose colliders shifted relative to it is rebuilt rather than only moved.
void PhysicsWorld::PushTransforms() {
    const uint64_t step = bullet_->nextStep();
    for (auto& b : static_) {
        Transform& t = b->anchor();
        // An unmoved static anchor is skipped before its parts are checked, which keeps large
        // static scenes cheap.
        if (!t.hasChanged) continue;
        if (b->partsMoved())
            b->Rebuild();
        else
            b->PushFromTransform(true);
        b->movedAtStep = step;
        t.hasChanged = false;
    }
    for (auto& b : kinematic_) {
        Transform& t = b->anchor();
        // Unlike static bodies, parts are checked even when the anchor itself has not moved.
        if (b->partsMoved()) b->Rebuild();
        if (t.hasChanged) b->PushFromTransform(false);
        t.hasChanged = false;
    }
    ForEachMoving([](PhysicsBody& b) {
        Transform& t = b.anchor();
        if (b.partsMoved())
            b.Rebuild();
        else if (t.hasChanged)
            b.PushFromTransform(b.isDynamic());
        t.hasChanged = false;
    });
}

// Copies simulated poses back to the transforms. A body that fell asleep is copied one last time,
// so its final pose arrives, and then left alone until it is active again.
void PhysicsWorld::PullTransforms() {
    ForEachMoving([](PhysicsBody& b) {
        if (!b.isDynamic()) return;
        if (b.bt().isActive()) {
            b.PullToTransform();
            b.pulledWhileAsleep = false;
        } else if (!b.pulledWhileAsleep) {
            b.PullToTransform();
            b.pulledWhileAsleep = true;
        }
    });
}

void PhysicsWorld::RecordStepStarts(uint64_t step) {
    lastStep_ = step;
    ForEachMoving([step](PhysicsBody& b) {
        const Transform& t = b.anchor();
        b.stepPosesRecorded = step;
        b.stepStartPosition = t.position();
        b.stepStartRotation = t.rotation();
    });
}

void PhysicsWorld::RecordStepEnds() {
    ForEachMoving([](PhysicsBody& b) {
        const Transform& t = b.anchor();
        b.stepEndPosition = t.position();
        b.stepEndRotation = t.rotation();
    });
}

// Appends a matrix for each moving body that takes its simulated pose to one blended between the
// start and end of the last step. A body that went from x 0 to x 2 without turning, at fraction
// 0.25, is drawn at 0.5, so its matrix shifts it by -1.5. The transforms themselves are not
// changed.
void PhysicsWorld::AppendDrawCorrections(float fraction, std::vector<DrawCorrection>& out) const {
    const float f = Math::Clamp01(fraction);
    ForEachMoving([&](const PhysicsBody& moving) {
        const PhysicsBody* b = &moving;
        const Transform& t = b->anchor();
        // Moved by game code since the step (a respawn, a tween), or new to the world: shown
        // where it is.
        if (b->stepPosesRecorded != lastStep_ || t.hasChanged) return;
        if (b->stepStartPosition == b->stepEndPosition && b->stepStartRotation == b->stepEndRotation) return;
        const glm::vec3 position = glm::mix(glm::vec3(b->stepStartPosition), glm::vec3(b->stepEndPosition), f);
        const glm::quat rotation = Quaternion::Slerp(b->stepStartRotation, b->stepEndRotation, f);
        const glm::mat4 drawn = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
        const glm::mat4 simulated = glm::translate(glm::mat4(1.0f), glm::vec3(b->stepEndPosition)) *
                                    glm::mat4_cast(glm::quat(b->stepEndRotation));
        // Undoing the end pose first and then applying the blended one gives a world-space
        // correction that also fits objects placed relative to the body.
        out.push_back({&t, drawn * glm::inverse(simulated)});
    });
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit, const Rigidbody* ignore) {
    Flush();
    const float length = direction.magnitude();
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones.
    if (length < 1e-6f || !(maxDistance > 0.0f)) return false;
    const btVector3 from = ToBullet(origin);
    // The direction is normalised here, so callers may pass one of any usable length; an infinite
    // distance becomes kMaxRayLength.
    const btVector3 to = ToBullet(origin + direction / length * std::min(maxDistance, kMaxRayLength));
    RayQuery query(from, to, layerMask, hitTriggers, ignore ? ignore->body_ : nullptr, false);
    // Both paths fill the same query object, so the choice affects cost and not how the result is
    // read.
    if (maxDistance <= kBatchedRayReach) {
        RayQuery* one = &query;
        rayBatch_->Cast(std::span(&one, 1));
    } else {
        bullet_->world().rayTest(from, to, query);
    }
    if (!query.hit()) return false;
    if (hit) *hit = query.closest();
    return true;
}

// Works through the rays in groups of up to 16 using fixed arrays, so 40 rays are cast as 16, 16
// and 8. Each ray's hit flag is rewritten, but result is set only on a hit.
void PhysicsWorld::RaycastBatch(std::span<BatchRay> rays, const Rigidbody* ignore) {
    Flush();
    constexpr size_t kMostRays = 16;
    std::array<std::optional<RayQuery>, kMostRays> queries;
    std::array<RayQuery*, kMostRays> cast{};
    for (size_t start = 0; start < rays.size(); start += kMostRays) {
        const std::span<BatchRay> part = rays.subspan(start, std::min(kMostRays, rays.size() - start));
        size_t count = 0;
        for (size_t i = 0; i < part.size(); ++i) {
            BatchRay& ray = part[i];
            ray.hit = false;
            // Clears the query left by the previous group; otherwise a ray skipped below could
            // pick up that group's hit.
            queries[i].reset();
            const float length = ray.direction.magnitude();
            if (length < 1e-6f || !(ray.maxDistance > 0.0f)) continue;
            const btVector3 from = ToBullet(ray.origin);
            const btVector3 to = ToBullet(ray.origin + ray.direction / length * std::min(ray.maxDistance, kMaxRayLength));
            queries[i].emplace(from, to, ray.layerMask, ray.hitTriggers, ignore ? ignore->body_ : nullptr, false);
            // Skipped rays leave no gap in cast, while queries keeps the ray's own index for
            // reading results back.
            cast[count++] = &*queries[i];
        }
        rayBatch_->Cast(std::span(cast.data(), count));
        for (size_t i = 0; i < part.size(); ++i) {
            if (!queries[i] || !queries[i]->hit()) continue;
            part[i].hit = true;
            part[i].result = queries[i]->closest();
        }
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) {
    Flush();
    const float length = direction.magnitude();
    if (length < 1e-6f || !(maxDistance > 0.0f)) return {};
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction / length * std::min(maxDistance, kMaxRayLength));
    RayQuery query(from, to, layerMask, hitTriggers, nullptr, true);
    bullet_->world().rayTest(from, to, query);
    return query.TakeHits();
}

// ---- membership ----------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    // Adding a body that is already registered does nothing.
    if (rigidbody.body_) return;
    PhysicsBody& body = CreateBody(rigidbody.transform(), &rigidbody);
    rigidbody.world_ = this;
    rigidbody.body_ = &body;
    // The velocities held by the component are handed to the new Bullet body, so values set before
    // it existed take effect.
    body.bt().setLinearVelocity(ToBullet(rigidbody.velocity_));
    body.bt().setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    // Colliders below that are already in the world move onto this body at the next flush.
    for (Collider* c : rigidbody.sceneObject().GetComponentsInChildren<Collider>())
        if (c->world_ == this) pending_.emplace_back(c);
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    if (!body) return;
    // Its colliders find their new owner (an ancestor's body or none) at the next flush.
    for (Collider* c : body->colliders()) pending_.emplace_back(c);
    // The colliders must be queued before this, because the list they are read from belongs to the
    // body being freed.
    DestroyBody(*body);
    rigidbody.body_ = nullptr;
    rigidbody.world_ = nullptr;
}

void PhysicsWorld::SettingsChanged(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    if (!body) return;
    // The list has to be looked up before ApplyDynamics, since a change of kind alters what
    // ListFor returns while the body still sits in its old list.
    BodyList& before = ListFor(*body);
    body->ApplyDynamics();
    if (&ListFor(*body) != &before) Relist(*body, before);
}

void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    pending_.emplace_back(&collider);
    // Starts an expensive mesh build early, ahead of the flush that will attach the collider.
    StartShape(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (PhysicsBody* body = collider.body_) {
        body->Detach(collider);
        // A body without a rigid body exists only for its colliders and goes with the last one;
        // one with a rigid body stays even when empty.
        if (body->empty() && !body->rigidbody()) DestroyBody(*body);
    }
    contacts_->Forget(collider);
    filter_->Forget(collider);
    shapeBuilds_->Forget(&collider);
    collider.world_ = nullptr;
}

// Like Remove, but goes through the body's Discard and leaves any rebuilding of a surviving body
// to the next flush.
void PhysicsWorld::Discard(Collider& collider) {
    if (PhysicsBody* body = collider.body_) {
        body->Discard(collider);
        if (body->empty() && !body->rigidbody())
            DestroyBody(*body);
        else
            MarkDirty(*body);
    }
    contacts_->Forget(collider);
    filter_->Forget(collider);
    shapeBuilds_->Forget(&collider);
    collider.world_ = nullptr;
}

// A collider still waiting to be attached has no body to mark; its shape is read when it is
// attached.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    StartShape(collider);
    if (PhysicsBody* body = collider.body_) {
        body->MarkStale(collider);
        MarkDirty(*body);
    }
}

void PhysicsWorld::AddListener(PhysicsStepListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void PhysicsWorld::RemoveListener(PhysicsStepListener& listener) {
    // Nulled, not erased: this may run from inside the listener loop.
    std::replace(listeners_.begin(), listeners_.end(), &listener, static_cast<PhysicsStepListener*>(nullptr));
}

PhysicsBody* PhysicsWorld::BodyOf(const Rigidbody& rigidbody) {
    return rigidbody.body_;
}

// Attaches queued colliders, then rebuilds each dirty body once, however many of its colliders
// changed. The queues are swapped out first, so entries added during the work go into a fresh list
// instead of the one being walked.
void PhysicsWorld::Flush() {
    if (pending_.empty() && dirty_.empty()) return;
    std::vector<Ref<Collider>> pending;
    pending.swap(pending_);
    for (const Ref<Collider>& ref : pending) {
        Collider* c = ref.get();
        // Skips colliders destroyed or taken out of the world since they were queued.
        if (c && c->world_ == this) Attach(*c);
    }
    std::vector<PhysicsBody*> dirty;
    // Must follow the attach loop: attaching marks bodies dirty and can destroy others, and
    // DestroyBody removes a freed body only from dirty_, not from this local copy.
    dirty.swap(dirty_);
    for (PhysicsBody* b : dirty)
        if (b->dirty()) b->Rebuild();
}

// Moves the collider to the body of the nearest registered rigid body at or above it, or to a
// static body of its own when there is none.
void PhysicsWorld::Attach(Collider& collider) {
    Rigidbody* owner = nullptr;
    for (Transform* t = &collider.transform(); t && !owner; t = t->parent())
        for (Rigidbody* rb : t->sceneObject().GetComponents<Rigidbody>())
            if (rb->body_) {
                owner = rb;
                break;
            }
    PhysicsBody* target = owner ? owner->body_ : nullptr;
    PhysicsBody* current = collider.body_;
    // Nothing to do when it is already on the right body, or when it needs no rigid body and
    // already has a static one. This also makes duplicate queue entries harmless.
    if (current && (current == target || (!target && !current->rigidbody()))) return;
    if (current) {
        current->Detach(collider);
        if (current->empty() && !current->rigidbody()) DestroyBody(*current);
    }
    if (!target) target = &CreateBody(collider.transform(), nullptr);
    target->Attach(collider);
    MarkDirty(*target);
}

// ---- bodies --------------------------------------------------------------------------------

PhysicsBody& PhysicsWorld::CreateBody(Transform& anchor, Rigidbody* owner) {
    // Such bodies go into a second scene, made on first use without the filter or contact tracker.
    // Ray queries look only in the main scene and do not find them.
    const bool apart = owner && owner->apart();
    if (apart && !apartScene_) {
        apartScene_ = std::make_unique<BulletScene>();
        apartScene_->world().setGravity(bullet_->world().getGravity());
    }
    auto body = std::make_unique<PhysicsBody>(apart ? apartScene_->world() : bullet_->world(), *shapeBuilds_, anchor,
                                              owner, apart);
    PhysicsBody& ref = *body;
    BodyList& list = ListFor(ref);
    // The size before the push is the index the body is about to get; Unlist relies on it.
    ref.listIndex = list.size();
    list.push_back(std::move(body));
    MarkDirty(ref);
    return ref;
}

// Only a collider that stays concave, one without a rigid body or on a kinematic one, has a
// tree worth starting before the flush.
void PhysicsWorld::StartShape(const Collider& collider) {
    const ColliderShape description = collider.shape();
    if (description.kind != ColliderShape::Kind::Mesh || description.convex) return;
    const Rigidbody* owner = collider.attachedRigidbody();
    // A non-kinematic owner is excluded because mesh colliders on dynamic bodies become convex
    // hulls and need no tree.
    if (owner && !owner->isKinematic()) return;
    shapeBuilds_->Start(&collider, description, collider.transform().lossyScale());
}

// Removes in constant time by moving the last body into the gap, so list order is not kept. Taking
// index 1 out of five moves the body at 4 to 1 and updates its listIndex. The caller receives
// ownership.
std::unique_ptr<PhysicsBody> PhysicsWorld::Unlist(PhysicsBody& body, BodyList& list) {
    const size_t index = body.listIndex;
    std::unique_ptr<PhysicsBody> owned = std::move(list[index]);
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->listIndex = index;
    }
    list.pop_back();
    return owned;
}

// The returned owner is not kept, so the body is freed on the last line; its dirty_ entry has to
// go first or Flush would follow a dangling pointer.
void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    std::erase(dirty_, &body);
    Unlist(body, ListFor(body));
}

PhysicsWorld::BodyList& PhysicsWorld::ListFor(const PhysicsBody& body) {
    // Tested before the kind, so a body in the separate scene stays in apart_ even if it turns
    // kinematic.
    if (body.apart()) return apart_;
    switch (body.kind()) {
        case PhysicsBody::Kind::Static: return static_;
        case PhysicsBody::Kind::Kinematic: return kinematic_;
        case PhysicsBody::Kind::Dynamic: break;
    }
    return dynamic_;
}

// Only the owning pointer moves, not the body, so pointers held by the rigid body, its colliders
// and dirty_ stay valid.
void PhysicsWorld::Relist(PhysicsBody& body, BodyList& from) {
    std::unique_ptr<PhysicsBody> owned = Unlist(body, from);
    BodyList& to = ListFor(body);
    body.listIndex = to.size();
    to.push_back(std::move(owned));
}

void PhysicsWorld::MarkDirty(PhysicsBody& body) {
    body.MarkDirty();
    // Keeps at most one entry per body, which lets DestroyBody and Flush deal with it once.
    if (std::find(dirty_.begin(), dirty_.end(), &body) == dirty_.end()) dirty_.push_back(&body);
}
