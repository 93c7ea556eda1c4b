#include "platform/physics/backend/BulletScene.h"

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/backend/PhysicsBody.h"

namespace {
PhysicsBody* BodyOf(const btCollisionObject* object) {
    return static_cast<PhysicsBody*>(object->getUserPointer());
}

// Two colliders without a rigid body never meet, so the static level costs nothing.
class OverlapFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return ((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & PhysicsBody::kRigidbodyGroup) != 0;
    }
};

// Skips the narrow phase for pairs that could only produce contacts the tracker would drop.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, const CollisionFilter& filter, const uint64_t& step)
        : btCollisionDispatcher(configuration), filter_(filter), step_(step) {}

    bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
        const PhysicsBody* a = BodyOf(o0);
        const PhysicsBody* b = BodyOf(o1);
        if (!a || !b) return btCollisionDispatcher::needsCollision(o0, o1);
        // Bullet puts static bodies to sleep when they are added, so one that was just moved is
        // recognised by its step stamp; otherwise it would miss a sleeping neighbour.
        const bool awakeA = o0->isActive() || a->movedAtStep == step_;
        const bool awakeB = o1->isActive() || b->movedAtStep == step_;
        if (!awakeA && !awakeB) return false;
        // Bodies that are not dynamic cannot push each other, so such a pair matters only if a
        // trigger may report it.
        if (!a->isDynamic() && !b->isDynamic() && !a->hasTrigger() && !b->hasTrigger()) return false;
        // The filter judges pairs of colliders, so it can rule out the whole pair only when each
        // body stands for one. Otherwise the pair goes on to the narrow phase.
        const Collider* ca = a->soleCollider();
        const Collider* cb = b->soleCollider();
        return !ca || !cb || filter_.Allows(*ca, *cb);
    }

private:
    const CollisionFilter& filter_;
    const uint64_t& step_;
};

class NoOverlaps final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
};

class TrackedWorld final : public btDiscreteDynamicsWorld {
public:
    TrackedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* configuration, ContactTracker& contacts, const uint64_t& step)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), contacts_(contacts), step_(step) {}

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        // Runs after the base call has refreshed the contacts and before Bullet solves them.
        contacts_.Collect(*getDispatcher(), step_);
    }

private:
    ContactTracker& contacts_;
    const uint64_t& step_;
};
// The busiest race holds some fifty contact manifolds and a hundred and fifty pair algorithms
// at once; pools of Bullet's default 4096 each are megabytes written through at start-up for
// nothing. Past the end of a pool Bullet takes memory from the heap instead.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return sizes;
}
}  // namespace

BulletScene::BulletScene() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(PoolSizes());
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    overlapFilter_ = std::make_unique<NoOverlaps>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(overlapFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
}

BulletScene::BulletScene(const CollisionFilter& filter, ContactTracker& contacts) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(PoolSizes());
    dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get(), filter, step_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    overlapFilter_ = std::make_unique<OverlapFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(overlapFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<TrackedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get(),
                                            contacts, step_);
    // Static bodies update their boxes when moved; sleeping ones keep theirs.
    world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() = default;

void BulletScene::Step(float dt) {
    // Counted up first, so that stamps taken from nextStep() match during this step: with step_ at
    // 7 a moved body is stamped 8, and 8 is the number the dispatcher compares.
    ++step_;
    // One step of exactly dt: the engine already runs physics on a fixed clock.
    world_->stepSimulation(dt, 0, dt);
}
