/*
 * Times frame drawing and particle simulation away from the game. One benchmark feeds the Renderer
 * directly, a second draws a like scene through scene objects and the RenderSystem, and a third
 * steps particle systems without a device. The two drawing benchmarks are read against each other,
 * so a change to the meshes, paints or layout of one belongs in the other too. Scenes are built
 * ahead of the timed loops, and the benchmarks that use the global Engine reset it before and
 * after.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMeshes = 2000;
constexpr int kMaterials = 20;

// Borrows its mesh and material: both must outlive the draw list.
struct Draw {
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
};

// A busy race frame at the phone's size: 2,000 boxes and wheels under 20 paints, fogged.
void BM_OffscreenFrame2000Meshes(benchmark::State& state) {
    std::string error;
    // Without a device the benchmark is reported as skipped with the reason, rather than failing
    // the whole run.
    auto device = RenderDevice::Create({.mode = RenderMode::Offscreen, .width = 540, .height = 960}, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer(*device);
    const auto box = MeshFactory::Box({1.8f, 1.0f, 4.0f});
    const auto wheel = MeshFactory::Cylinder(0.4f, 0.3f, 16);
    // Sized once here because the draws keep pointers to the elements; growing the vector later
    // would leave them dangling.
    std::vector<Material> materials(kMaterials);
    for (int m = 0; m < kMaterials; ++m) {
        materials[m].color = {static_cast<float>(m) / kMaterials, 0.5f, 1.0f - static_cast<float>(m) / kMaterials, 1.0f};
    }
    std::vector<Draw> draws;
    for (int i = 0; i < kMeshes; ++i) {
        // Rows of 40, 3 apart across and 5 apart in depth: i = 0 lands at x = -60, z = 0 and i =
        // 1999 at x = 57, z = 245.
        const glm::vec3 position{static_cast<float>(i % 40 - 20) * 3.0f, 0.0f, static_cast<float>(i / 40) * 5.0f};
        // As 20 is even, a paint stays with one shape: paint 0 is only on boxes, paint 1 only on
        // wheels. That makes 20 mesh and paint pairs of 100 draws, submitted interleaved.
        draws.push_back({i % 2 == 0 ? box.get() : wheel.get(), &materials[i % kMaterials],
                         glm::translate(glm::mat4(1.0f), position)});
    }
    const RenderCamera camera =
        RenderCamera::LookAt({0.0f, 15.0f, -20.0f}, {0.0f, 0.0f, 60.0f}, {0.0f, 1.0f, 0.0f}, 60.0f, 540.0f / 960.0f, 0.3f, 400.0f);
    const DirectionalLight sun{glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f)), glm::vec3(1.0f), 1.0f};
    // The fog has the same colour as the frame's clear colour, so far rows fade into the
    // background.
    const Fog fog{true, {0.6f, 0.7f, 0.9f}, 60.0f, 250.0f};

    for (auto _ : state) {
        renderer.BeginFrame(nullptr, {0.6f, 0.7f, 0.9f, 1.0f});
        for (const Draw& d : draws) renderer.DrawMesh(*d.mesh, *d.material, d.model);
        renderer.EndFrame(camera, sun, glm::vec3(0.3f), fog);
        // Waits for the device inside the loop; otherwise the figure could leave out drawing work
        // still in flight.
        device->WaitIdle();
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["material_changes"] = renderer.stats().materialChanges;
    state.counters["triangles"] = renderer.stats().triangles;
}
// Real time, because time spent waiting on the device need not show up as CPU time of this thread.
BENCHMARK(BM_OffscreenFrame2000Meshes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame built from scene objects: 2,000 MeshRenderers, a camera, a sun and fog, found
// and drawn by the RenderSystem each frame; the gap to the raw frame is the component layer.
void BM_OffscreenFrame2000MeshRenderers(benchmark::State& state) {
    std::string error;
    auto device = RenderDevice::Create({.mode = RenderMode::Offscreen, .width = 540, .height = 960}, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::Get().Reset();
    Engine::Get().AddSystem(std::make_unique<RenderSystem>(*device));
    // The engine owns the system after the move, so the benchmark looks it up to call Render
    // itself.
    RenderSystem& system = *Engine::Get().FindSystem<RenderSystem>();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 60.0f;
    RenderSettings::fogEndDistance = 250.0f;

    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 15.0f, -20.0f});
    eye->transform().LookAt(Vector3(0.0f, 0.0f, 60.0f));
    eye->AddComponent<Camera>()->farClipPlane = 400.0f;
    SceneObject::Create("Sun")->transform().SetEulerAngles({50.0f, 20.0f, 0.0f});
    SceneObject::Find("Sun")->AddComponent<Light>();

    // The objects share these two meshes and the 20 paints below, as the raw draws do, instead of
    // holding copies.
    const std::shared_ptr<Mesh> box = MeshFactory::Box({1.8f, 1.0f, 4.0f});
    const std::shared_ptr<Mesh> wheel = MeshFactory::Cylinder(0.4f, 0.3f, 16);
    std::vector<std::shared_ptr<Material>> paints;
    for (int m = 0; m < kMaterials; ++m) {
        paints.push_back(std::make_shared<Material>(Material{
            {static_cast<float>(m) / kMaterials, 0.5f, 1.0f - static_cast<float>(m) / kMaterials, 1.0f}}));
    }
    for (int i = 0; i < kMeshes; ++i) {
        SceneObject* object = SceneObject::Create("Part");
        object->transform().SetPosition(
            {static_cast<float>(i % 40 - 20) * 3.0f, 0.0f, static_cast<float>(i / 40) * 5.0f});
        object->AddComponent<MeshRenderer>(i % 2 == 0 ? box : wheel, paints[i % kMaterials]);
    }

    for (auto _ : state) {
        // Calls the system directly, so Update dispatch and fixed steps stay out of the figure.
        system.Render();
        device->WaitIdle();
    }
    state.counters["draw_calls"] = system.stats().drawCalls;
    state.counters["material_changes"] = system.stats().materialChanges;
    // Runs while the device still exists, since the engine was handed a system built on it.
    Engine::Get().Reset();
}
BENCHMARK(BM_OffscreenFrame2000MeshRenderers)->Unit(benchmark::kMillisecond)->UseRealTime();

// Speed lines and exhaust: 20 systems of 100 particles each, simulated for one frame, no GL.
void BM_ParticleSimulation2000(benchmark::State& state) {
    Engine::Get().Reset();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 20; ++i) {
        auto* particles = SceneObject::Create("Lines")->AddComponent<ParticleSystem>();
        particles->main.startLifetime = 1.0f;
        // 100 a second, each living one second, levels out at about 100 live particles per system.
        particles->emission.rateOverTime = 100.0f;
        systems.push_back(particles);
    }
    // 60 frames make one second, a full lifetime, so the timed loop starts with the systems filled
    // and births balancing deaths.
    for (int frame = 0; frame < 60; ++frame) Engine::Get().Frame(1.0f / 60.0f);
    for (auto _ : state) {
        for (ParticleSystem* particles : systems) particles->Simulate(1.0f / 60.0f);
    }
    // One system's count stands for all 20, which have equal settings and get equal steps.
    state.counters["particles"] = static_cast<double>(systems.size()) * systems.front()->particleCount();
    Engine::Get().Reset();
}
BENCHMARK(BM_ParticleSimulation2000)->Unit(benchmark::kMicrosecond);

}  // namespace
