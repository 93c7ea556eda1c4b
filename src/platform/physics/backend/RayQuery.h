#pragma once

#include "platform/physics/RaycastHit.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class Collider;
class PhysicsBody;

// Ray callback that sees colliders the way game queries do: by layer mask, with or without
// triggers, never a collider the ray starts inside, optionally blind to one body.
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers, const PhysicsBody* ignore,
             bool collectAll);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    const btVector3& from() const { return from_; }
    const btVector3& to() const { return to_; }
    bool hit() const { return hasHit_; }
    const RaycastHit& closest() const { return closest_; }
    // Every hit, closest first (when collecting all).
    std::vector<RaycastHit> TakeHits();

private:
    bool Accepts(const Collider& collider) const;

    btVector3 from_;
    btVector3 to_;
    int layerMask_;
    bool hitTriggers_;
    const PhysicsBody* ignore_;
    bool collectAll_;
    bool hasHit_ = false;
    RaycastHit closest_;
    std::vector<RaycastHit> hits_;
};
