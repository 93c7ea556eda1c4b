#include "platform/render/MeshFactory.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace {

constexpr int kMeshes = 2000;
constexpr int kMaterials = 20;

struct Draw {
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
};

// A busy race frame at the phone's size: 2,000 boxes and wheels under 20 paints, fogged.
void BM_OffscreenFrame2000Meshes(benchmark::State& state) {
    std::string error;
    auto device = RenderDevice::Create({.mode = RenderMode::Offscreen, .width = 540, .height = 960}, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer(*device);
    const auto box = MeshFactory::Box({1.8f, 1.0f, 4.0f});
    const auto wheel = MeshFactory::Cylinder(0.4f, 0.3f, 16);
    std::vector<Material> materials(kMaterials);
    for (int m = 0; m < kMaterials; ++m) {
        materials[m].color = {static_cast<float>(m) / kMaterials, 0.5f, 1.0f - static_cast<float>(m) / kMaterials, 1.0f};
    }
    std::vector<Draw> draws;
    for (int i = 0; i < kMeshes; ++i) {
        const glm::vec3 position{static_cast<float>(i % 40 - 20) * 3.0f, 0.0f, static_cast<float>(i / 40) * 5.0f};
        draws.push_back({i % 2 == 0 ? box.get() : wheel.get(), &materials[i % kMaterials],
                         glm::translate(glm::mat4(1.0f), position)});
    }
    const RenderCamera camera =
        RenderCamera::LookAt({0.0f, 15.0f, -20.0f}, {0.0f, 0.0f, 60.0f}, {0.0f, 1.0f, 0.0f}, 60.0f, 540.0f / 960.0f, 0.3f, 400.0f);
    const DirectionalLight sun{glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f)), glm::vec3(1.0f), 1.0f};
    const Fog fog{true, {0.6f, 0.7f, 0.9f}, 60.0f, 250.0f};

    for (auto _ : state) {
        renderer.BeginFrame(nullptr, {0.6f, 0.7f, 0.9f, 1.0f});
        for (const Draw& d : draws) renderer.DrawMesh(*d.mesh, *d.material, d.model);
        renderer.EndFrame(camera, sun, glm::vec3(0.3f), fog);
        device->WaitIdle();
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["material_changes"] = renderer.stats().materialChanges;
    state.counters["triangles"] = renderer.stats().triangles;
}
BENCHMARK(BM_OffscreenFrame2000Meshes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
