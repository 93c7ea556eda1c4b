#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cstdint>
#include <memory>

class CollisionFilter;
class ContactTracker;

// The Bullet objects behind PhysicsWorld, wired so that our filter decides which bodies meet
// and our contact tracker sees every step's contacts before the solver does.
class BulletScene {
public:
    BulletScene(const CollisionFilter& filter, ContactTracker& contacts);
    // A scene whose bodies meet nothing, not even each other: no pair, no contact, no trigger.
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    // Number of the step running now (or last run): static bodies moved in it count as awake.
    uint64_t step() const { return step_; }
    uint64_t nextStep() const { return step_ + 1; }
    void Step(float dt);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> overlapFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    uint64_t step_ = 0;
};
