/*
 * Registers one named template and fills it with scenery: Register hands Build to Templates, and
 * Build adds a child to the template for each entry of Hills, in that order, with one mesh and two
 * paints shared among them.
 */
#include "scenes/SharedMap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <memory>

namespace {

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
    // A sphere of radius 1, so scaling it by a hill's radii gives those half-sizes: the shape
    // drawn follows the ellipsoid that Crosses tests.
    auto hillMesh = MeshFactory::Sphere(1.0f, 8, 12);
    const std::vector<Hill> hills = Hills();
    for (size_t i = 0; i < hills.size(); ++i) {
        SceneObject* hill = map->CreateChild("Hill" + std::to_string(i));
        hill->transform().SetLocalPosition(hills[i].centre);
        hill->transform().SetLocalScale(hills[i].radii);
        hill->AddComponent<MeshRenderer>(hillMesh, i % 3 == 0 ? rockPaint : hillPaint);
    }
    return map;
}
