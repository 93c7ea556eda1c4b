#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <cstdint>
#include <span>
#include <vector>

class btBvhTriangleMeshShape;
class RayQuery;

// Casts rays that lie close together, such as a car's wheel rays, the way the world casts each
// one alone: the same objects, the same triangles in the same order, the same hits. The world
// is searched once for the box around all the rays instead of once per ray, and each triangle
// mesh is searched only when the rays have left the box its last triangles came from; each ray
// then keeps only what it would have met itself.
class RayBatch {
public:
    explicit RayBatch(btCollisionWorld& world);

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
        // A triangle mesh's triangles around the rays; none for any other shape.
        const std::vector<Triangle>* triangles;
    };

    // A mesh's triangles in a box grown well past the rays that asked for them, in the order the
    // mesh's tree gives them. A box inside it holds a subsequence of them in the same order,
    // which the rays' own box tests bring down to what a search of its own would have found;
    // a car's next batches are nearby, so most of them skip the tree.
    struct KeptTriangles {
        const btCollisionShape* mesh = nullptr;
        int serial = 0;
        btVector3 lo;
        btVector3 hi;
        uint64_t lastUse = 0;
        std::vector<Triangle> triangles;
    };

    void Gather(std::span<RayQuery*> queries);
    const std::vector<Triangle>& TrianglesIn(btBvhTriangleMeshShape& mesh, const btVector3& lo, const btVector3& hi);
    void CastOne(RayQuery& query) const;

    btCollisionWorld& world_;
    std::vector<const btBroadphaseProxy*> proxies_;
    std::vector<Candidate> candidates_;
    std::vector<KeptTriangles> kept_;
    uint64_t uses_ = 0;
};
