#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"
#include "support/OvalTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Casts its rays inside the physics step, where the wheels cast theirs: kinematic bodies have
// been moved but their broadphase boxes are the last step's.
class BatchProbe final : public PhysicsStepListener {
public:
    explicit BatchProbe(std::vector<PhysicsWorld::BatchRay> rays) : rays_(std::move(rays)) {}

    void BeforePhysicsStep(float) override {
        PhysicsWorld& world = Engine::Get().GetSystem<PhysicsWorld>();
        batched = rays_;
        world.RaycastBatch(batched, ignore);
        // The reference is the world's own ray test, every hit, nearest first; a short lone
        // Raycast goes through the batch itself, so it cannot be the reference.
        alone = rays_;
        single = rays_;
        for (size_t i = 0; i < alone.size(); ++i) {
            PhysicsWorld::BatchRay& ray = alone[i];
            ray.hit = false;
            for (const RaycastHit& h :
                 world.RaycastAll(ray.origin, ray.direction, ray.maxDistance, ray.layerMask, ray.hitTriggers)) {
                if (h.collider.get() == ignoreCollider) continue;
                ray.hit = true;
                ray.result = h;
                break;
            }
            PhysicsWorld::BatchRay& one = single[i];
            one.hit = world.Raycast(one.origin, one.direction, one.maxDistance, one.layerMask, one.hitTriggers,
                                    &one.result, ignore);
        }
        ++casts;
    }
    void AfterPhysicsStep(float) override {}
    void Shift(const Vector3& by) {
        for (PhysicsWorld::BatchRay& ray : rays_) ray.origin = ray.origin + by;
    }

    const Rigidbody* ignore = nullptr;
    const Collider* ignoreCollider = nullptr;
    std::vector<PhysicsWorld::BatchRay> batched;
    std::vector<PhysicsWorld::BatchRay> alone;
    std::vector<PhysicsWorld::BatchRay> single;
    int casts = 0;

private:
    std::vector<PhysicsWorld::BatchRay> rays_;
};

SceneObject* Box(const char* name, Vector3 at, Vector3 size) {
    SceneObject* box = SceneObject::Create(name);
    box->transform().SetPosition(at);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
}

class RayBatchTest : public EngineTest {};

// Every ray of a batch must find what it finds alone, to the bit: the same collider, point,
// normal and distance, or no hit. The scene has what a car's wheels meet on a level: a tilted
// triangle road, a static box, a trigger, a kinematic box on the move, a sphere and the car's own body.
TEST_F(RayBatchTest, EveryRayFindsExactlyWhatItFindsAlone) {
    SceneObject* road = SceneObject::Create("Road");
    road->transform().SetRotation(Quaternion::Euler({4.0f, 10.0f, 2.0f}));
    road->AddComponent<MeshCollider>()->SetMesh(FlatGridMesh(12.0f, 0.7f));
    Box("Kerb", {1.0f, 0.2f, 0.5f}, {0.6f, 0.5f, 3.0f});
    Box("Trigger", {-1.0f, 0.5f, -0.5f}, {1.0f, 1.0f, 1.0f})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject* stone = SceneObject::Create("Stone");
    stone->transform().SetPosition({-0.5f, 0.1f, 1.2f});
    stone->AddComponent<SphereCollider>()->SetRadius(0.3f);
    SceneObject* trap = Box("Trap", {0.0f, 0.3f, -1.5f}, {1.2f, 0.4f, 0.4f});
    trap->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* car = Box("Car", {0.0f, 0.9f, 0.0f}, {1.8f, 0.6f, 4.0f});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-2.0f, 2.0f), tilt(-0.4f, 0.4f), reach(0.2f, 2.5f);
    std::vector<PhysicsWorld::BatchRay> rays;
    for (int i = 0; i < 16; ++i) {
        PhysicsWorld::BatchRay ray;
        ray.origin = {spread(random), 1.0f + 0.5f * tilt(random), spread(random)};
        ray.direction = Vector3(tilt(random), -1.0f, tilt(random)) * (i % 3 == 0 ? 3.0f : 1.0f);
        ray.maxDistance = reach(random);
        ray.layerMask = ~0;
        ray.hitTriggers = i % 4 == 1;
        rays.push_back(ray);
    }
    rays[5].direction = {};     // no direction: no hit
    rays[6].maxDistance = 0.0f;  // no length: no hit

    BatchProbe probe(rays);
    probe.ignore = body;
    probe.ignoreCollider = car->GetComponent<BoxCollider>();
    Engine::Get().GetSystem<PhysicsWorld>().AddListener(probe);
    int hits = 0, differentColliders = 0;
    for (int step = 0; step < 6; ++step) {
        trap->transform().SetPosition({0.35f * static_cast<float>(step), 0.3f, -1.5f + 0.4f * static_cast<float>(step)});
        RunFrames(1, 0.02f);
        ASSERT_EQ(probe.batched.size(), probe.alone.size());
        for (size_t i = 0; i < rays.size(); ++i) {
            const PhysicsWorld::BatchRay& b = probe.alone[i];
            for (const PhysicsWorld::BatchRay* a : {&probe.batched[i], &probe.single[i]}) {
                ASSERT_EQ(a->hit, b.hit) << "ray " << i << " at step " << step;
                if (!a->hit) continue;
                EXPECT_EQ(a->result.collider.get(), b.result.collider.get()) << "ray " << i;
                EXPECT_EQ(a->result.point, b.result.point) << "ray " << i;
                EXPECT_EQ(a->result.normal, b.result.normal) << "ray " << i;
                EXPECT_EQ(a->result.distance, b.result.distance) << "ray " << i;
            }
            if (!b.hit) continue;
            ++hits;
            if (b.result.collider.get() != probe.batched[0].result.collider.get()) ++differentColliders;
        }
    }
    Engine::Get().GetSystem<PhysicsWorld>().RemoveListener(probe);
    EXPECT_GT(probe.casts, 0);
    EXPECT_GT(hits, 20) << "the rays must meet things for the comparison to mean anything";
    EXPECT_GT(differentColliders, 0);
    EXPECT_FALSE(probe.batched[5].hit);
    EXPECT_FALSE(probe.batched[6].hit);
}

// A batch reuses the triangles found around the batches before it: rays that have moved on,
// and a road whose mesh was changed under them, must still find exactly what they find alone.
TEST_F(RayBatchTest, RaysDrivingAlongARoadThatIsRebuiltUnderThemFindWhatTheyFindAlone) {
    SceneObject* road = SceneObject::Create("Road");
    road->transform().SetRotation(Quaternion::Euler({3.0f, 0.0f, 1.5f}));
    auto* surface = road->AddComponent<MeshCollider>();
    surface->SetMesh(FlatGridMesh(40.0f, 1.3f));
    std::vector<PhysicsWorld::BatchRay> wheels;
    for (const Vector3 mount : {Vector3(-0.8f, 1.0f, 1.4f), Vector3(0.8f, 1.0f, 1.4f), Vector3(-0.8f, 1.0f, -1.4f),
                                Vector3(0.8f, 1.0f, -1.4f)}) {
        PhysicsWorld::BatchRay ray;
        ray.origin = mount + Vector3(-20.0f, 0.0f, 0.0f);
        ray.direction = Vector3(0.05f, -1.0f, 0.02f);
        ray.maxDistance = 3.0f;
        wheels.push_back(ray);
    }
    BatchProbe probe(wheels);
    Engine::Get().GetSystem<PhysicsWorld>().AddListener(probe);
    constexpr int kRebuiltAt = 25;
    for (int step = 0; step < 50; ++step) {
        if (step == kRebuiltAt) {
            // Rising along the way: not the same triangles moved, which the shape could take as an offset.
            CollisionMesh climbing = FlatGridMesh(40.0f, 1.3f);
            for (Vector3& v : climbing.vertices) v.y += 0.02f * v.x;
            surface->SetMesh(std::move(climbing));
        }
        probe.Shift({0.7f, 0.0f, 0.1f});
        RunFrames(1, 0.02f);
        for (size_t i = 0; i < wheels.size(); ++i) {
            const PhysicsWorld::BatchRay& b = probe.alone[i];
            ASSERT_TRUE(b.hit) << "ray " << i << " at step " << step;
            for (const PhysicsWorld::BatchRay* a : {&probe.batched[i], &probe.single[i]}) {
                ASSERT_TRUE(a->hit) << "ray " << i << " at step " << step;
                EXPECT_EQ(a->result.point, b.result.point) << "ray " << i << " at step " << step;
                EXPECT_EQ(a->result.normal, b.result.normal) << "ray " << i << " at step " << step;
                EXPECT_EQ(a->result.distance, b.result.distance) << "ray " << i << " at step " << step;
            }
        }
    }
    Engine::Get().GetSystem<PhysicsWorld>().RemoveListener(probe);
}

}  // namespace
