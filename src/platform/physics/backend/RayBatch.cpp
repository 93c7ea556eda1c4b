/*
 * Casts a group of rays against a Bullet world while sharing the search work between them. Gather
 * makes one broadphase query with a box around the whole group and, for bodies that are triangle
 * meshes, fetches the triangles near the rays. CastOne then runs each ray over those shared
 * candidates and reports hits to its query. TrianglesIn keeps its triangle lists from one batch to
 * the next, so rays that move a little can reuse them.
 */
#include "platform/physics/backend/RayBatch.h"

#include "platform/physics/backend/RayQuery.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace {

// Slack around the rays' box: anything it lets in is judged again by each ray's own tests.
constexpr btScalar kSlack = 1e-3f;
// How far a kept box reaches past the rays that asked for it (m): a few steps of a fast car.
constexpr btScalar kKeptReach = 3.0f;
// Enough kept boxes for every car's wheels and probe on the busiest level, on the road and the walls.
constexpr size_t kMostKept = 48;

// Touching faces count as inside.
bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return outerLo.x() <= lo.x() && outerLo.y() <= lo.y() && outerLo.z() <= lo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

class ProxyCollector final : public btBroadphaseAabbCallback {
public:
    explicit ProxyCollector(std::vector<const btBroadphaseProxy*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(proxy);
        return true;
    }

private:
    std::vector<const btBroadphaseProxy*>& out_;
};

template <class Triangle>
class TriangleCollector final : public btTriangleCallback {
public:
    explicit TriangleCollector(std::vector<Triangle>& out) : out_(out) {}
    void processTriangle(btVector3* t, int part, int index) override {
        // The corners are copied, as the array belongs to the caller. Both ends of the box start
        // at the first corner and the loop takes in the other two.
        Triangle& triangle = out_.emplace_back(Triangle{{t[0], t[1], t[2]}, part, index, t[0], t[0]});
        for (int i = 1; i < 3; ++i) {
            triangle.lo.setMin(t[i]);
            triangle.hi.setMax(t[i]);
        }
        // The ray test lets a hit stray outside an edge by 1e-4 of the triangle's size; the sum of
        // the box's sides is at least its longest edge.
        const btVector3 extent = triangle.hi - triangle.lo;
        // A triangle whose box measures 1 by 2 by 0 is padded by 0.001 + 0.003 = 0.004 on every
        // side.
        const btScalar pad = kSlack + 1e-3f * (extent.x() + extent.y() + extent.z());
        triangle.lo -= btVector3(pad, pad, pad);
        triangle.hi += btVector3(pad, pad, pad);
    }

private:
    std::vector<Triangle>& out_;
};

// Hands a triangle hit to the query in the form the world's own mesh ray test does.
class MeshHitReporter final : public btTriangleRaycastCallback {
public:
    MeshHitReporter(const btVector3& from, const btVector3& to, RayQuery& query, const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, query.m_flags), query_(query), object_(object) {}

    // The returned fraction becomes the limit for the triangles that follow, so a farther one is
    // no longer reported. The normal is turned into world space here, which is what the true tells
    // the query.
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        const btVector3 hitNormalWorld = object_.getWorldTransform().getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult result(&object_, &shapeInfo, hitNormalWorld, hitFraction);
        return query_.addSingleResult(result, true);
    }

private:
    RayQuery& query_;
    const btCollisionObject& object_;
};

// The broadphase's own test of a ray against a box it keeps, with the ray set up as the world
// sets it up.
struct BroadphaseRay {
    btVector3 from;
    btVector3 inverseDirection;
    unsigned int signs[3];
    btScalar lambdaMax;

    BroadphaseRay(const btVector3& rayFrom, const btVector3& rayTo) : from(rayFrom) {
        btVector3 direction = rayTo - rayFrom;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge number instead of a division by
            // zero. For a ray from the origin to z = -5 the inverse is (huge, huge, -1), and the
            // sign is set for z alone.
            inverseDirection[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
            signs[i] = inverseDirection[i] < 0.0;
        }
        // As the direction has length 1, this is the length of the ray, 5 in that example.
        lambdaMax = direction.dot(rayTo - rayFrom);
    }

    bool Meets(const btDbvtVolume& volume) const {
        const btVector3 bounds[2] = {volume.Mins(), volume.Maxs()};
        btScalar tmin = 1.0f;
        return btRayAabb2(from, inverseDirection, signs, bounds, tmin, 0.0f, lambdaMax);
    }
};

}  // namespace

// Candidates point at triangle lists inside this vector. Reserving the full count up front means
// adding an entry cannot move the others and leave those pointers dangling.
RayBatch::RayBatch(btCollisionWorld& world) : world_(world) { kept_.reserve(kMostKept); }

void RayBatch::Cast(std::span<RayQuery*> queries) {
    // Gather reads the first query, so an empty group has to stop here.
    if (queries.empty()) return;
    Gather(queries);
    for (RayQuery* query : queries) CastOne(*query);
}

void RayBatch::Gather(std::span<RayQuery*> queries) {
    candidates_.clear();
    btVector3 lo = queries.front()->from(), hi = lo;
    for (const RayQuery* q : queries) {
        for (const btVector3& p : {q->from(), q->to()}) {
            lo.setMin(p);
            hi.setMax(p);
        }
    }
    const btVector3 slack(kSlack, kSlack, kSlack);
    proxies_.clear();
    ProxyCollector collector(proxies_);
    // The box spans the whole group, so it may bring in bodies that no single ray meets; CastOne
    // tests each ray against them again. Rays close together keep the list short.
    world_.getBroadphase()->aabbTest(lo - slack, hi + slack, collector);

    for (const btBroadphaseProxy* proxy : proxies_) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Candidate c{proxy, nullptr};
        if (object->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // The box in the mesh's own frame, from the ray ends as the world's ray test puts them there.
            const btTransform toLocal = object->getWorldTransform().inverse();
            // Built from the transformed ray ends, since turning the world box into the mesh's
            // frame could make it larger than needed.
            btVector3 localLo = toLocal * queries.front()->from(), localHi = localLo;
            for (const RayQuery* q : queries) {
                for (const btVector3& p : {toLocal * q->from(), toLocal * q->to()}) {
                    localLo.setMin(p);
                    localHi.setMax(p);
                }
            }
            auto* mesh = static_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(object->getCollisionShape()));
            c.triangles = &TrianglesIn(*mesh, localLo - slack, localHi + slack);
        }
        candidates_.push_back(c);
    }
}

// Returns at least the triangles near the given box, often more. The reference points into the
// kept list and holds its contents until that entry is refilled.
const std::vector<RayBatch::Triangle>& RayBatch::TrianglesIn(btBvhTriangleMeshShape& mesh, const btVector3& lo,
                                                            const btVector3& hi) {
    ++uses_;
    const int serial = mesh.getUserIndex();
    for (KeptTriangles& k : kept_) {
        if (k.mesh == &mesh && k.serial == serial && Inside(lo, hi, k.lo, k.hi)) {
            k.lastUse = uses_;
            return k.triangles;
        }
    }
    // While there is room a new entry is added; after that the one unused for longest is
    // overwritten. The use counter serves as the clock.
    KeptTriangles& k = kept_.size() < kMostKept
                           ? kept_.emplace_back()
                           : *std::min_element(kept_.begin(), kept_.end(), [](const KeptTriangles& a, const KeptTriangles& b) {
                                 return a.lastUse < b.lastUse;
                             });
    const btVector3 reach(kKeptReach, kKeptReach, kKeptReach);
    k.mesh = &mesh;
    k.serial = serial;
    // The stored box is larger than the one asked for: a low x of 10 is kept as 7, so a later
    // request reaching down to 8 can still be served from this entry.
    k.lo = lo - reach;
    k.hi = hi + reach;
    k.lastUse = uses_;
    k.triangles.clear();
    TriangleCollector<Triangle> collector(k.triangles);
    mesh.processAllTriangles(&collector, k.lo, k.hi);
    return k.triangles;
}

void RayBatch::CastOne(RayQuery& query) const {
    const BroadphaseRay ray(query.from(), query.to());
    btTransform from, to;
    from.setIdentity();
    from.setOrigin(query.from());
    to.setIdentity();
    to.setOrigin(query.to());
    for (const Candidate& c : candidates_) {
        // A hit at the very start of the ray cannot be beaten, so the remaining candidates are
        // skipped.
        if (query.m_closestHitFraction == btScalar(0.0f)) return;
        // The cast requires the world to use a btDbvtBroadphase, whose proxies carry a tree leaf.
        // The box test comes before the query's filter, so the filter is asked just for bodies
        // whose box this ray meets.
        if (!ray.Meets(static_cast<const btDbvtProxy*>(c.proxy)->leaf->volume)) continue;
        if (!query.needsCollision(const_cast<btBroadphaseProxy*>(c.proxy))) continue;
        const auto* object = static_cast<const btCollisionObject*>(c.proxy->m_clientObject);
        if (!c.triangles) {
            btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                            object->getWorldTransform(), query);
            continue;
        }
        const btTransform toLocal = object->getWorldTransform().inverse();
        const btVector3 localFrom = toLocal * query.from();
        const btVector3 localTo = toLocal * query.to();
        btVector3 lo = localFrom, hi = localFrom;
        lo.setMin(localTo);
        hi.setMax(localTo);
        MeshHitReporter reporter(localFrom, localTo, query, *object);
        // Carries over the nearest hit from earlier candidates, so this mesh reports only what is
        // closer still. The constructor starts the limit at the full ray.
        reporter.m_hitFraction = query.m_closestHitFraction;
        for (const Triangle& t : *c.triangles) {
            // The list was gathered for the whole group and beyond, so triangles whose padded box
            // lies clear of this ray's box are dropped cheaply first.
            if (t.hi.x() < lo.x() || t.lo.x() > hi.x() || t.hi.y() < lo.y() || t.lo.y() > hi.y() || t.hi.z() < lo.z() ||
                t.lo.z() > hi.z())
                continue;
            // The callback takes a writable array, so it gets a copy and the shared list stays
            // unchanged.
            btVector3 corners[3] = {t.corners[0], t.corners[1], t.corners[2]};
            reporter.processTriangle(corners, t.part, t.index);
        }
    }
}
