/*
 * Follows which collider pairs touch from one step to the next and reports the changes to their
 * components. Collect reads Bullet's manifolds, removes contacts that must not be solved and
 * builds a sorted list of touching pairs. Dispatch compares that list with the one from the step
 * before, makes it the new baseline and sends exits, then enters. Both lists have to stay sorted
 * and the baseline free of duplicates, because the lookups and set differences rely on it.
 * Colliders are held as ids and resolved again before use, since callbacks may destroy them.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/backend/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/backend/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <iterator>

namespace {
// Index in the high half, generation in the low: index 3 with generation 2 gives 0x300000002, so
// ids sort by index first.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

// The cast is unchecked, so pass only ids taken from colliders.
Collider* Resolve(ObjectId id) { return static_cast<Collider*>(ObjectRegistry::Resolve(id)); }

// Linear velocity plus the part that spin adds at this point. Objects that are not rigid bodies
// count as standing still.
Vector3 VelocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (!body) return {};
    return FromBullet(body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()));
}
}  // namespace

// The trigger flag is part of the order, so the same two colliders can be listed once as a trigger
// pair and once as a collision pair. A collider that turns into a trigger while touching therefore
// ends one pair and begins another.
bool ContactTracker::Pair::operator<(const Pair& o) const {
    if (Key(a) != Key(o.a)) return Key(a) < Key(o.a);
    if (Key(b) != Key(o.b)) return Key(b) < Key(o.b);
    return trigger < o.trigger;
}

ContactTracker::Pair ContactTracker::MakePair(const Collider& x, const Collider& y, bool trigger) {
    const ObjectId ix = x.instanceId();
    const ObjectId iy = y.instanceId();
    return Key(ix) < Key(iy) ? Pair{ix, iy, trigger} : Pair{iy, ix, trigger};
}

bool ContactTracker::Awake(const PhysicsBody& body, uint64_t step) {
    return body.bt().isActive() || body.movedAtStep == step;
}

void ContactTracker::Collect(btDispatcher& dispatcher, uint64_t step) {
    current_.clear();
    touches_.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        auto* b0 = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
        auto* b1 = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
        if (!b0 || !b1) continue;
        // Runs backwards because removeContactPoint fills the gap with the last point; going
        // forwards would skip that one.
        for (int j = manifold.getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            Collider* c0 = b0->ColliderAt(point.m_partId0, point.m_index0);
            Collider* c1 = b1->ColliderAt(point.m_partId1, point.m_index1);
            if (!c0 || !c1 || !filter_.Allows(*c0, *c1)) {
                manifold.removeContactPoint(j);
                continue;
            }
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            // With no dynamic body on either side there is nothing to push, so only triggers are
            // reported for such pairs.
            if (!trigger && !b0->isDynamic() && !b1->isDynamic()) {
                manifold.removeContactPoint(j);
                continue;
            }
            const Pair pair = MakePair(*c0, *c1, trigger);
            current_.push_back(pair);
            if (trigger) {
                // Noticed, never pushed apart.
                manifold.removeContactPoint(j);
                continue;
            }
            // Only pairs absent from the last step need details for an Enter. The search works
            // because previous_ was sorted here as current_ before Dispatch swapped the two.
            if (!std::binary_search(previous_.begin(), previous_.end(), pair)) RecordTouch(pair, *c0, *c1, manifold, point);
        }
    }
    // Must come before the sort, as it appends unsorted pairs and may repeat ones found above.
    KeepSleepingPairs(step);
    std::sort(current_.begin(), current_.end());
    // A pair is pushed once per contact point, so a box resting on four points appears four times
    // until this line.
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

// Called once per contact point of a new pair. The first point fixes the relative velocity, taken
// before the solver changes the bodies' speeds; later points only add contacts.
void ContactTracker::RecordTouch(const Pair& pair, Collider& c0, Collider& c1, const btPersistentManifold& manifold,
                                 const btManifoldPoint& point) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.pair == pair; });
    if (it == touches_.end()) {
        Touch t{pair, {}, {}};
        const bool c0IsA = c0.instanceId() == pair.a;
        const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        const Vector3 v0 = VelocityAt(*manifold.getBody0(), at);
        const Vector3 v1 = VelocityAt(*manifold.getBody1(), at);
        const Vector3 va = c0IsA ? v0 : v1;
        const Vector3 vb = c0IsA ? v1 : v0;
        // How the other side moves as seen from this one: with a at 10 and b at -5 along x, a is
        // told -15 and b is told 15.
        t.forA.relativeVelocity = vb - va;
        t.forB.relativeVelocity = va - vb;
        touches_.push_back(std::move(t));
        it = std::prev(touches_.end());
    }
    // Bullet's normal points from body 1 toward body 0.
    const Vector3 towardC0 = FromBullet(point.m_normalWorldOnB);
    const Vector3 at = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    const bool c0IsA = c0.instanceId() == pair.a;
    // Bullet's body order need not match the pair's order, so the normal is flipped when c0 is b.
    const Vector3 towardA = c0IsA ? towardC0 : Vector3(-towardC0);
    Collider& a = c0IsA ? c0 : c1;
    Collider& b = c0IsA ? c1 : c0;
    // Negative while the two surfaces overlap.
    const float separation = static_cast<float>(point.getDistance());
    it->forA.contacts.push_back({at, towardA, separation, &a, &b});
    it->forB.contacts.push_back({at, -towardA, separation, &b, &a});
}

void ContactTracker::KeepSleepingPairs(uint64_t step) {
    // Bullet skips pairs whose bodies all sleep; trigger contacts (which never stay in the
    // manifold) and resting contacts of such pairs still hold.
    for (const Pair& p : previous_) {
        Collider* a = Resolve(p.a);
        Collider* b = Resolve(p.b);
        if (!a || !b || !a->body_ || !b->body_) continue;
        // One awake body is enough for Bullet to refresh the pair, so its absence from the
        // manifolds then means the touch has ended.
        if (Awake(*a->body_, step) || Awake(*b->body_, step)) continue;
        current_.push_back(p);
    }
}

void ContactTracker::Forget(const Collider& collider) {
    const ObjectId id = collider.instanceId();
    auto involves = [&](const Pair& p) { return p.a == id || p.b == id; };
    // Erasing keeps the remaining order, so previous_ stays sorted.
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
    std::erase_if(touches_, [&](const Touch& t) { return involves(t.pair); });
}

void ContactTracker::Dispatch() {
    std::vector<Pair> ended;
    std::vector<Pair> began;
    // With AB and AC before and AC and AD now, AB has ended, AD has begun and AC is silent.
    std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(), std::back_inserter(ended));
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(), std::back_inserter(began));
    // The members are settled before any callback runs. A callback that removes a collider reaches
    // Forget, which edits these vectors, while the loops below walk local copies.
    previous_.swap(current_);
    current_.clear();
    std::vector<Touch> touches;
    touches.swap(touches_);
    for (const Pair& p : ended) Send(p, false, nullptr);
    for (const Pair& p : began) {
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.pair == p; });
        // Trigger pairs have no recorded touch, so they pass null here.
        Send(p, true, it == touches.end() ? nullptr : &*it);
    }
}

void ContactTracker::Send(const Pair& pair, bool enter, Touch* touch) {
    auto notify = [&](ObjectId self, ObjectId other, Collision* details) {
        Collider* me = Resolve(self);
        if (!me) return;
        // Callees may destroy or deactivate anything: hold handles, check each before calling.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : me->sceneObject().components()) receivers.emplace_back(c.get());
        // Skipped when the rigid body sits on the collider's own object, whose components would
        // otherwise be called twice.
        if (Rigidbody* rb = me->attachedRigidbody(); rb && &rb->sceneObject() != &me->sceneObject())
            for (const auto& c : rb->sceneObject().components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (!c || c->destroyPending() || !c->sceneObject().activeInHierarchy()) continue;
            // Looked up for each receiver because the callback before may have destroyed the other
            // collider.
            Collider* them = Resolve(other);
            if (!them) return;
            if (pair.trigger) {
                enter ? c->OnTriggerEnter(*them) : c->OnTriggerExit(*them);
                continue;
            }
            // Each receiver gets its own copy. Exits come without details, so their report names
            // only the other collider and its rigid body.
            Collision report;
            if (details) report = *details;
            report.collider = them;
            report.rigidbody = them->attachedRigidbody();
            enter ? c->OnCollisionEnter(report) : c->OnCollisionExit(report);
        }
    };
    notify(pair.a, pair.b, touch ? &touch->forA : nullptr);
    notify(pair.b, pair.a, touch ? &touch->forB : nullptr);
}
