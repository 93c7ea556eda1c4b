/*
 * Assembles display cars from the same chassis figures and body meshes for each model. The
 * catalogue overload calls the single-car one for each entry, so both result lists keep the
 * catalogue's order. A car is a root carrying the paint mesh and CarStats, with child pieces for
 * glass, trim, lights and wheels.
 */
#include "scenes/ShowroomCars.h"

#include "economy/CarCatalog.h"
#include "economy/CarStats.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CarBodyBuilder.h"
#include "scenes/CarChassis.h"
#include "scenes/CarTemplates.h"

#include <memory>
#include <utility>

namespace {

constexpr glm::vec4 kGlass{0.1f, 0.14f, 0.2f, 1.0f};

std::shared_ptr<Material> Plain(const glm::vec4& colour) {
    auto material = std::make_shared<Material>();
    material->color = colour;
    return material;
}

void AddPiece(SceneObject& car, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
              Vector3 at = Vector3::zero) {
    SceneObject* piece = car.CreateChild(name);
    piece->transform().SetLocalPosition(at);
    piece->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace

SceneObject* ShowroomCars::Build(SceneObject& parent, const CarModel& model) {
    SceneObject* car = parent.CreateChild(model.m_carName);
    // Switched off before any component is added; the caller decides when the car is shown.
    car->SetActive(false);
    const CarChassis chassis = CarChassis::For(model.body);
    CarBodyMeshes body = CarBodyBuilder::Build(model.body, chassis);
    const Color& c = model.m_currentCarColor;
    // The root's first material is the body paint the garage recolours.
    car->AddComponent<MeshRenderer>(body.paint, Plain({c.r, c.g, c.b, c.a}));
    // One material object serves the trim, lights and all four wheels of this car, so changing its
    // colour would change them together.
    const std::shared_ptr<Material> tinted = Plain(glm::vec4(1.0f));
    AddPiece(*car, "Glass", body.glass, Plain(kGlass));
    AddPiece(*car, "Trim", body.trim, tinted);
    AddPiece(*car, "Lights", body.lights, tinted);
    const std::shared_ptr<Mesh> wheel = CarBodyBuilder::Wheel(chassis.wheelRadius, chassis.wheelWidth);
    const std::array<Vector3, 4> mounts = chassis.Mounts();
    // No physics settles these wheels, so each mount is lowered by the suspension travel left at
    // rest: a distance of 0.3 with 0.1 compressed puts the wheel 0.2 lower.
    const Vector3 sag(0.0f, chassis.suspensionDistance - chassis.restCompression, 0.0f);
    for (size_t i = 0; i < mounts.size(); ++i) AddPiece(*car, CarTemplates::kWheelMeshes[i], wheel, tinted, mounts[i] - sag);
    car->AddComponent<CarStats>(model);
    return car;
}

ShowroomCars::Models ShowroomCars::Build(SceneObject& parent, const CarCatalog& catalog) {
    Models models;
    for (const CarModel& model : catalog.cars) models.cars.emplace_back(Build(parent, model));
    for (const CarModel& model : catalog.uniqueCars) models.uniqueCars.emplace_back(Build(parent, model));
    return models;
}
