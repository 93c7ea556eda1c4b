#pragma once

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

#include <cstdint>
#include <vector>

class btDispatcher;
class btManifoldPoint;
class btPersistentManifold;
class Collider;
class CollisionFilter;
class PhysicsBody;

// Turns Bullet's contact manifolds into trigger and collision callbacks. Inside each step it
// drops contacts the filter forbids and takes trigger contacts out of the solver; after the
// step it calls Enter for pairs that began touching and Exit for pairs that stopped, on every
// component of each collider's object and of its rigid body's object (disabled ones too, so a
// callback can enable them). Triggers need a rigid body on one side; two colliders without one
// never meet.
class ContactTracker {
public:
    explicit ContactTracker(const CollisionFilter& filter) : filter_(filter) {}

    // Between finding contacts and solving them.
    void Collect(btDispatcher& dispatcher, uint64_t step);
    void Dispatch();
    // The collider left the world: its contacts end without callbacks.
    void Forget(const Collider& collider);

private:
    struct Pair {
        ObjectId a, b;  // a before b
        bool trigger = false;
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const;
    };
    struct Touch {
        Pair pair;
        Collision forA;  // what a's side is told about b
        Collision forB;
    };

    static Pair MakePair(const Collider& x, const Collider& y, bool trigger);
    static bool Awake(const PhysicsBody& body, uint64_t step);
    void RecordTouch(const Pair& pair, Collider& c0, Collider& c1, const btPersistentManifold& manifold,
                     const btManifoldPoint& point);
    void KeepSleepingPairs(uint64_t step);
    void Send(const Pair& pair, bool enter, Touch* touch);

    const CollisionFilter& filter_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Touch> touches_;  // first contact of collision pairs new in this step
};
