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

    // Closest first.
    std::vector<RaycastHit> TakeHits();

private:
    bool Accepts(const Collider& collider) const;

    btVector3 from_;
    btVector3 to_;
    int layerMask_;
    bool hitTriggers_;
    const PhysicsBody* ignore_;
    bool collectAll_;
    std::vector<RaycastHit> hits_;
};
