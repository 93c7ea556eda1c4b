#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <span>
#include <vector>

class RayQuery;

// Casts rays that lie close together, such as a car's wheel rays, the way the world casts each
// one alone: the same objects, the same triangles in the same order, the same hits. The world
// and each triangle mesh are searched once for the box around all the rays instead of once per
// ray; each ray then keeps only what it would have met itself.
class RayBatch {
public:
    explicit RayBatch(btCollisionWorld& world) : world_(world) {}

    void Cast(std::span<RayQuery*> queries);

private:
    struct Triangle {
        btVector3 corners[3];
        int part;
        int index;
        // The triangle's box grown by more than the edge tolerance of Bullet's ray-triangle
        // test: a ray that misses it cannot hit the triangle.
        btVector3 lo;
        btVector3 hi;
    };
    struct Candidate {
        const btBroadphaseProxy* proxy;
        // A triangle mesh's triangles in the box, as [first, first + count) of triangles_.
        bool mesh;
        size_t first;
        size_t count;
    };

    void Gather(std::span<RayQuery*> queries);
    void CastOne(RayQuery& query) const;

    btCollisionWorld& world_;
    std::vector<const btBroadphaseProxy*> proxies_;
    std::vector<Candidate> candidates_;
    std::vector<Triangle> triangles_;
};
