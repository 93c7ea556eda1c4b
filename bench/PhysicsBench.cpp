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
#include "support/PlainBulletCars.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Equal to PlainBulletCars::kStep, so one Frame(kStep) and one plain.Step() cover the same
// simulated time; changing one alone would skew the ratio.
constexpr float kStep = 0.02f;
// Ground size and cell repeat the values in PlainBulletCars.cpp, so both worlds roll over the same
// triangle grid.
constexpr float kGroundHalf = 300.0f;
constexpr float kCell = 20.0f;
// 100 steps of 0.02 are 2 simulated seconds, enough to get the cars off their spawn pose and
// moving before the clock counts.
constexpr int kWarmUpSteps = 100;
constexpr float kOvalLength = 600.0f;

CollisionMesh GroundMesh() { return FlatGridMesh(kGroundHalf, kCell); }

Vector3 OvalPoint(float s) { return OvalTrack::OfLength(kOvalLength).CentreLine(s); }

// ---- our engine -----------------------------------------------------------------------------

constexpr int kCarLayer = 8;

// Starts from a reset engine, so it can be called again for another car count. Figures that also
// appear in PlainBulletCars, such as mass, box size and wheel mounts, have to change in both
// places.
void BuildEngineScene(int count) {
    Engine::Get().Reset();
    Physics::IgnoreLayerCollision(kCarLayer, kCarLayer);
    SceneObject::Create("Ground")->AddComponent<MeshCollider>()->SetMesh(GroundMesh());
    auto* circuit = SceneObject::Create("Route")->AddComponent<WaypointCircuit>();
    std::vector<Vector3> points;
    // Gives 40 points, s = 0, 15 and so on to 585. The bound of 599 leaves out s = 600, which on a
    // closed oval is the start again.
    for (float s = 0.0f; s < kOvalLength - 1.0f; s += 15.0f) points.push_back(OvalPoint(s));
    circuit->SetPoints(points);

    for (int i = 0; i < count; ++i) {
        // The batch lives for one pass of the loop, so it closes when this car has its wheels,
        // tracker and driver, before the next car begins.
        Engine::LifecycleBatch batch;
        // Spreads the cars evenly by distance: 8 cars stand 75 apart, 32 cars 18.75 apart.
        const float along = kOvalLength * static_cast<float>(i) / static_cast<float>(count);
        SceneObject* car = SceneObject::Create("Bot");
        car->SetLayer(kCarLayer);
        car->transform().SetPosition(OvalPoint(along) + Vector3(0, 0.1f, 0));
        // The direction to the point one unit further on stands in for the tangent, so each car
        // starts facing along the route.
        car->transform().SetRotation(Quaternion::LookRotation(OvalPoint(along + 1.0f) - OvalPoint(along)));
        car->AddComponent<Rigidbody>()->SetMass(1200.0f);
        auto* hull = car->AddComponent<BoxCollider>();
        // 0.65 less the 0.3 of centerOfMassOffset is 0.35, the height at which the plain cars
        // carry their box.
        hull->SetCenter({0, 0.65f, 0});
        hull->SetSize({1.8f, 0.8f, 4.2f});
        auto* controller = car->AddComponent<VehicleController>();
        controller->centerOfMassOffset = {0, 0.3f, 0};
        controller->topSpeed = 150.0f;
        controller->fullTorqueOverAllWheels = 4500.0f;
        for (int w = 0; w < 4; ++w) {
            // Wheels 0 and 1 are the front pair and 2 and 3 the rear, left before right: w = 1
            // gives (0.8, 0.5, 1.35). The x and z match the plain cars.
            const Vector3 mount(w % 2 ? 0.8f : -0.8f, 0.5f, w < 2 ? 1.35f : -1.35f);
            SceneObject* wheel = car->CreateChild("Wheel");
            wheel->SetLayer(kCarLayer);
            wheel->transform().SetLocalPosition(mount);
            auto* collider = wheel->AddComponent<WheelCollider>();
            collider->forceAppPointDistance = 0.3f;
            collider->sidewaysFriction.stiffness = 2.0f;
            // Collider and mesh are appended in the same pass, so index w means the same wheel in
            // both lists.
            controller->wheelColliders.emplace_back(collider);
            controller->wheelMeshes.emplace_back(&car->CreateChild("Wheel mesh")->transform());
        }
        car->AddComponent<WaypointProgressTracker>()->circuit = circuit;
        car->AddComponent<AiDriver>();
    }
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The library's own time covers both worlds together, so each side is clocked by hand and reported
// through counters.
void BM_VehicleStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PlainBulletCars plain(count, PlainBulletCars::Ground::Mesh);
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
        // One reading ends the plain step and starts the engine's, so nothing falls between the
        // two spans.
        const auto t1 = std::chrono::steady_clock::now();
        Engine::Get().Frame(kStep);  // one fixed step and the frame around it
        const auto t2 = std::chrono::steady_clock::now();
        plainSeconds += Seconds(t1 - t0);
        engineSeconds += Seconds(t2 - t1);
    }
    const double steps = static_cast<double>(state.iterations());
    // Seconds per step in microseconds: 0.05 s over 1,000 steps gives 50.
    state.counters["bullet_us"] = plainSeconds / steps * 1e6;
    state.counters["engine_us"] = engineSeconds / steps * 1e6;
    // Above 1 the engine's step costs more than plain Bullet's.
    state.counters["ratio"] = engineSeconds / plainSeconds;
    state.counters["engine_us_per_car"] = engineSeconds / steps * 1e6 / count;
    Engine::Get().Reset();
}

BENCHMARK(BM_VehicleStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// Cost per car should stay flat: the step of 32 cars against the step of 8, measured in turns so
// that both see the same machine load.
void BM_VehicleStepGrowth(benchmark::State& state) {
    constexpr int kStepsPerTurn = 50;
    double seconds[2] = {0.0, 0.0};
    for (auto _ : state) {
        int turn = 0;
        for (const int count : {8, 32}) {
            // Building and warming up happen before the clock is read, so they count in the
            // library's time per iteration but not in the counters.
            BuildEngineScene(count);
            for (int i = 0; i < kWarmUpSteps; ++i) Engine::Get().Frame(kStep);
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kStepsPerTurn; ++i) Engine::Get().Frame(kStep);
            // Slot 0 gathers the 8-car turns and slot 1 the 32-car turns, following the order of
            // the list above.
            seconds[turn++] += Seconds(std::chrono::steady_clock::now() - start);
        }
    }
    const double steps = static_cast<double>(state.iterations()) * kStepsPerTurn;
    state.counters["cars8_us"] = seconds[0] / steps * 1e6;
    state.counters["cars32_us"] = seconds[1] / steps * 1e6;
    // Four times the cars, so 4 means a flat cost per car and anything higher means the cost per
    // car grows.
    state.counters["ratio_32_to_8"] = seconds[1] / seconds[0];
    Engine::Get().Reset();
}
BENCHMARK(BM_VehicleStepGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
