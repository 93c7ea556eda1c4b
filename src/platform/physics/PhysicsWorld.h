#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <span>
#include <vector>

class BulletScene;
class Collider;
class CollisionFilter;
class ContactTracker;
class PhysicsBody;
class PhysicsStepListener;
class RayBatch;
class Rigidbody;
class ShapeBuilds;
class Transform;

// The one physics world of the loaded scenes, stepped once per fixed step. Components join
// and leave it from OnEnable/OnDisable; game code talks to it through Physics.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    // Wall time spent stepping since the world was made, up to the contacts' callbacks: the
    // share of a headless run that no work outside physics can win back.
    double stepSeconds() const { return stepSeconds_; }

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    CollisionFilter& filter() { return *filter_; }

    // Closest hit (`hit` may be null) or every hit, closest first. Hits see the world as of the
    // last step plus colliders added since; `ignore` makes one rigid body's colliders invisible.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit* hit, const Rigidbody* ignore = nullptr);
    // One ray of a batch: what Raycast takes, and what it found.
    struct BatchRay {
        Vector3 origin;
        Vector3 direction;
        float maxDistance = 0.0f;
        int layerMask = ~0;
        bool hitTriggers = false;
        bool hit = false;
        RaycastHit result;
    };
    // Rays that lie close together (a car's wheels), each finding exactly what its own Raycast
    // would; the world is searched once for all of them.
    void RaycastBatch(std::span<BatchRay> rays, const Rigidbody* ignore = nullptr);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                       bool hitTriggers);

    // Component plumbing.
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void SettingsChanged(Rigidbody& rigidbody);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // A collider destroyed without OnDisable (objects torn down without callbacks).
    void Discard(Collider& collider);
    void ShapeChanged(Collider& collider);
    void AddListener(PhysicsStepListener& listener);
    void RemoveListener(PhysicsStepListener& listener);

    // How drawing moves a dynamic body off its simulated pose this frame. A body that moved in
    // the last step, and that game code has not moved since, is shown `fraction` of the way
    // from where that step began to where it ended (0 ... 1); `matrix` takes the anchor's world
    // matrix, and everything under the anchor, there. The simulation never reads these.
    struct DrawCorrection {
        const Transform* anchor = nullptr;
        glm::mat4 matrix{1.0f};
    };
    void AppendDrawCorrections(float fraction, std::vector<DrawCorrection>& out) const;

    // For engine code that works on Bullet directly (wheels): the body of a rigid body in the world.
    static PhysicsBody* BodyOf(const Rigidbody& rigidbody);
    // Attaches colliders and rebuilds shapes changed since the last call.
    void Flush();

private:
    using BodyList = std::vector<std::unique_ptr<PhysicsBody>>;

    PhysicsBody& CreateBody(Transform& anchor, Rigidbody* owner);
    void DestroyBody(PhysicsBody& body);
    // Bullet finds contacts at each step's starting positions, so a body falling further in one
    // step than about half its height can sink through a thin surface: continuous bodies have
    // their fall slowed to end on the first surface under their centre of mass.
    void CutShortFalls(float dt);
    static std::unique_ptr<PhysicsBody> Unlist(PhysicsBody& body, BodyList& list);
    BodyList& ListFor(const PhysicsBody& body);
    void Relist(PhysicsBody& body, BodyList& from);
    void MarkDirty(PhysicsBody& body);
    void StartShape(const Collider& collider);
    void Attach(Collider& collider);
    void PushTransforms();
    void PullTransforms();
    void RecordStepStarts(uint64_t step);
    void RecordStepEnds();
    // The dynamic bodies of the shared scene, then those kept apart (which may be kinematic).
    template <class Fn>
    void ForEachMoving(Fn&& fn) const {
        for (const auto& b : dynamic_) fn(*b);
        for (const auto& b : apart_) fn(*b);
    }

    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<BulletScene> bullet_;
    // Bodies kept apart (Rigidbody::SetApart) step here, made when the first one joins.
    std::unique_ptr<BulletScene> apartScene_;
    std::unique_ptr<RayBatch> rayBatch_;
    std::unique_ptr<ShapeBuilds> shapeBuilds_;  // outlives the bodies that take from it
    BodyList static_;
    BodyList kinematic_;
    BodyList dynamic_;
    BodyList apart_;
    std::vector<PhysicsBody*> dirty_;
    std::vector<Ref<Collider>> pending_;
    std::vector<PhysicsStepListener*> listeners_;
    bool queriesHitTriggers_ = true;
    double stepSeconds_ = 0.0;
    uint64_t lastStep_ = 0;
};
