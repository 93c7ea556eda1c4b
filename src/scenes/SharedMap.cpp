#include "scenes/SharedMap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <memory>

namespace {
constexpr int kHills = 28;
constexpr float kRingRadius = 2600.0f;

std::shared_ptr<Material> Paint(float r, float g, float b) {
    auto m = std::make_shared<Material>();
    m->color = {r, g, b, 1.0f};
    return m;
}
}  // namespace

void SharedMap::Register() {
    Templates::Register(kName, Build);
}

SceneObject* SharedMap::Build(Scene& scene) {
    SceneObject* map = scene.CreateTemplate(kName);
    auto hillPaint = Paint(0.36f, 0.52f, 0.34f);
    auto rockPaint = Paint(0.55f, 0.55f, 0.58f);
    auto hillMesh = MeshFactory::Sphere(1.0f, 8, 12);
    // Fixed layout, not the run's random stream: the map looks the same in every race.
    for (int i = 0; i < kHills; ++i) {
        const float angle = static_cast<float>(i) / kHills * 2.0f * Math::PI;
        const float wobble = std::sin(static_cast<float>(i) * 2.3f);
        SceneObject* hill = map->CreateChild("Hill" + std::to_string(i));
        hill->transform().SetLocalPosition(
            {std::sin(angle) * kRingRadius * (1.0f + 0.08f * wobble), -60.0f, std::cos(angle) * kRingRadius});
        const float size = 260.0f + 120.0f * std::fabs(wobble);
        hill->transform().SetLocalScale({size * 1.6f, size * 0.7f, size});
        hill->AddComponent<MeshRenderer>(hillMesh, i % 3 == 0 ? rockPaint : hillPaint);
    }
    return map;
}
