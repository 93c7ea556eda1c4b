// N cars on a triangle-mesh ground, one fixed step at a time, in two worlds side by side:
// btRaycastVehicles written straight against Bullet, and our scene objects driven by
// VehicleController and AiDriver round an oval. Cars pass through each other in both,
// so the figures compare wheels, bodies and bookkeeping rather than pile-ups.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "support/OvalTrack.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kGroundHalf = 300.0f;
constexpr float kCell = 20.0f;
constexpr int kWarmUpSteps = 100;
constexpr float kOvalLength = 600.0f;

CollisionMesh GroundMesh() { return FlatGridMesh(kGroundHalf, kCell); }

Vector3 OvalPoint(float s) { return OvalTrack::OfLength(kOvalLength).CentreLine(s); }

// ---- plain Bullet ---------------------------------------------------------------------------

class PlainBulletCars {
public:
    explicit PlainBulletCars(int count) : mesh_(GroundMesh()) {
        world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
        world_->setGravity(btVector3(0, -9.81f, 0));

        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh_.indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(mesh_.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_.vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        triangles_.addIndexedMesh(part, PHY_INTEGER);
        groundShape_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
        ground_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShape_.get()));
        // The vehicle raycaster's rays come in the default group.
        world_->addRigidBody(ground_.get(), kGroundGroup, kCarGroup | btBroadphaseProxy::DefaultFilter);

        hull_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.35f, 0)), &box_);
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(world_.get());
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            const float x = -150.0f + 60.0f * static_cast<float>(i % columns);
            const float z = -150.0f + 60.0f * static_cast<float>(i / columns);
            AddCar(btVector3(x, 0.6f, z));
        }
    }

    ~PlainBulletCars() {
        for (auto& c : cars_) {
            world_->removeAction(c.vehicle.get());
            world_->removeRigidBody(c.body.get());
        }
        world_->removeRigidBody(ground_.get());
    }

    void Step() {
        for (auto& c : cars_) {
            const bool fast = c.vehicle->getCurrentSpeedKmHour() > 90.0f;
            for (int w = 0; w < 4; ++w) c.vehicle->applyEngineForce(fast ? 0.0f : 2500.0f, w);
            c.vehicle->setSteeringValue(0.1f, 0);
            c.vehicle->setSteeringValue(0.1f, 1);
        }
        world_->stepSimulation(kStep, 0, kStep);
    }

private:
    static constexpr int kCarGroup = 2;
    static constexpr int kGroundGroup = 4;

    struct Car {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };

    void AddCar(const btVector3& at) {
        Car car;
        btVector3 inertia;
        hull_.calculateLocalInertia(1200.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1200.0f, nullptr, &hull_, inertia);
        info.m_startWorldTransform.setOrigin(at);
        car.body = std::make_unique<btRigidBody>(info);
        car.body->setActivationState(DISABLE_DEACTIVATION);
        world_->addRigidBody(car.body.get(), kCarGroup, kGroundGroup);
        car.vehicle = std::make_unique<btRaycastVehicle>(tuning_, car.body.get(), raycaster_.get());
        car.vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        for (int w = 0; w < 4; ++w) {
            const btVector3 mount(w % 2 ? 0.8f : -0.8f, 0.0f, w < 2 ? 1.35f : -1.35f);
            btWheelInfo& wheel = car.vehicle->addWheel(mount, down, axle, 0.3f, 0.35f, tuning_, w < 2);
            wheel.m_suspensionStiffness = 30.0f;
            wheel.m_wheelsDampingRelaxation = 2.3f;
            wheel.m_wheelsDampingCompression = 4.4f;
            wheel.m_frictionSlip = 1.5f;
            wheel.m_rollInfluence = 0.1f;
        }
        world_->addAction(car.vehicle.get());
        cars_.push_back(std::move(car));
    }

    CollisionMesh mesh_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btTriangleIndexVertexArray triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape_;
    std::unique_ptr<btRigidBody> ground_;
    btBoxShape box_{btVector3(0.9f, 0.4f, 2.1f)};
    btCompoundShape hull_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<Car> cars_;
};

// ---- our engine -----------------------------------------------------------------------------

constexpr int kCarLayer = 8;

void BuildEngineScene(int count) {
    Engine::Get().Reset();
    Physics::IgnoreLayerCollision(kCarLayer, kCarLayer);
    SceneObject::Create("Ground")->AddComponent<MeshCollider>()->SetMesh(GroundMesh());
    auto* circuit = SceneObject::Create("Route")->AddComponent<WaypointCircuit>();
    std::vector<Vector3> points;
    for (float s = 0.0f; s < kOvalLength - 1.0f; s += 15.0f) points.push_back(OvalPoint(s));
    circuit->SetPoints(points);

    for (int i = 0; i < count; ++i) {
        Engine::LifecycleBatch batch;
        const float along = kOvalLength * static_cast<float>(i) / static_cast<float>(count);
        SceneObject* car = SceneObject::Create("Bot");
        car->SetLayer(kCarLayer);
        car->transform().SetPosition(OvalPoint(along) + Vector3(0, 0.1f, 0));
        car->transform().SetRotation(Quaternion::LookRotation(OvalPoint(along + 1.0f) - OvalPoint(along)));
        car->AddComponent<Rigidbody>()->SetMass(1200.0f);
        auto* hull = car->AddComponent<BoxCollider>();
        hull->SetCenter({0, 0.65f, 0});
        hull->SetSize({1.8f, 0.8f, 4.2f});
        auto* controller = car->AddComponent<VehicleController>();
        controller->centerOfMassOffset = {0, 0.3f, 0};
        controller->topSpeed = 150.0f;
        controller->fullTorqueOverAllWheels = 4500.0f;
        for (int w = 0; w < 4; ++w) {
            const Vector3 mount(w % 2 ? 0.8f : -0.8f, 0.5f, w < 2 ? 1.35f : -1.35f);
            SceneObject* wheel = car->CreateChild("Wheel");
            wheel->SetLayer(kCarLayer);
            wheel->transform().SetLocalPosition(mount);
            auto* collider = wheel->AddComponent<WheelCollider>();
            collider->forceAppPointDistance = 0.3f;
            collider->sidewaysFriction.stiffness = 2.0f;
            controller->wheelColliders.emplace_back(collider);
            controller->wheelMeshes.emplace_back(&car->CreateChild("Wheel mesh")->transform());
        }
        car->AddComponent<WaypointProgressTracker>()->circuit = circuit;
        car->AddComponent<AiDriver>();
    }
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_VehicleStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PlainBulletCars plain(count);
    BuildEngineScene(count);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        plain.Step();
        Engine::Get().Frame(kStep);
    }
    double plainSeconds = 0.0;
    double engineSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        plain.Step();
        const auto t1 = std::chrono::steady_clock::now();
        Engine::Get().Frame(kStep);  // one fixed step and the frame around it
        const auto t2 = std::chrono::steady_clock::now();
        plainSeconds += Seconds(t1 - t0);
        engineSeconds += Seconds(t2 - t1);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["bullet_us"] = plainSeconds / steps * 1e6;
    state.counters["engine_us"] = engineSeconds / steps * 1e6;
    state.counters["ratio"] = engineSeconds / plainSeconds;
    state.counters["engine_us_per_car"] = engineSeconds / steps * 1e6 / count;
    Engine::Get().Reset();
}

BENCHMARK(BM_VehicleStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
