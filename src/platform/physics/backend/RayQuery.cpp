/*
 * Filters and records ray hits in two stages. needsCollision drops whole bodies before their
 * shapes are tested, and addSingleResult judges each reported hit by its collider and direction.
 * The fraction returned to Bullet decides whether the ray is shortened to the closest hit or runs
 * on to collect them all.
 */
#include "platform/physics/backend/RayQuery.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/backend/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/backend/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

RayQuery::RayQuery(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers,
                   const PhysicsBody* ignore, bool collectAll)
    : from_(from), to_(to), layerMask_(layerMask), hitTriggers_(hitTriggers), ignore_(ignore), collectAll_(collectAll) {
    // Mesh triangles met from behind are dropped before they reach addSingleResult.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
}

bool RayQuery::Accepts(const Collider& collider) const {
    // Bit n of the mask stands for layer n: mask 5, binary 101, lets through layers 0 and 2.
    if (!((layerMask_ >> collider.sceneObject().layer()) & 1)) return false;
    return hitTriggers_ || !collider.isTrigger();
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (!body || body == ignore_) return false;
    const Collider* sole = body->soleCollider();
    // A body without exactly one collider cannot be judged as a whole, so it passes here and
    // addSingleResult checks the collider actually hit.
    return !sole || Accepts(*sole);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const auto* body = static_cast<const PhysicsBody*>(result.m_collisionObject->getUserPointer());
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
    const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = body->ColliderAt(part, index);
    // Returning the current fraction leaves the ray at its length, so a refused collider does not
    // block what lies behind it.
    if (!collider || !Accepts(*collider)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A ray that starts inside a shape, or meets its far side, does not hit it.
    if (result.m_hitFraction <= 0 || normal.dot(to_ - from_) >= 0) return m_closestHitFraction;

    RaycastHit& hit = collectAll_ ? hits_.emplace_back() : closest_;
    hit.point = FromBullet(from_.lerp(to_, result.m_hitFraction));
    hit.normal = FromBullet(normal.normalized());
    // The fraction covers the whole ray: 0.25 on a 10 metre ray gives 2.5.
    hit.distance = static_cast<float>((to_ - from_).length() * result.m_hitFraction);
    hit.collider = collider;
    hit.rigidbody = collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider->transform();
    hasHit_ = true;
    // Keeping the fraction unchanged lets farther hits be reported too.
    if (collectAll_) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

// Hits arrive in no distance order, hence the sort. The list is moved out, so call this once,
// after the cast.
std::vector<RaycastHit> RayQuery::TakeHits() {
    std::sort(hits_.begin(), hits_.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(hits_);
}
