/*
 * Assembles the cars that races and the shop clone from: player and bot cars, a ghost and a still
 * showroom car. CarChassis works the wheel and spring figures out of the model's body, Dress puts
 * on the meshes and materials, and BuildChassis adds the rigid body, hull, controller and wheels.
 * BuildCar then layers the race parts on top for players and bots, while the ghost stops at
 * BuildChassis and the showroom car takes just Dress and bare wheel meshes. The controller must
 * exist before AddWheels fills its lists, and the hubs before AddNitroTrails looks them up.
 */
#include "scenes/CarTemplates.h"

#include "sound/CarSound.h"
#include "economy/CarCatalog.h"
#include "economy/CarStats.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "race/GameConstants.h"
#include "scenes/CarBodyBuilder.h"
#include "scenes/CarChassis.h"
#include "track/CarSpeedBooster.h"
#include "track/TrapCollisionDetector.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "tracking/Respawner.h"
#include "vehicle/BumpSteadier.h"
#include "vehicle/CameraAccelerationController.h"
#include "vehicle/CarPathController.h"
#include "vehicle/UniqueCarController.h"

#include <memory>
#include <utility>

namespace {

// Where a player car's route target waits, ahead of its middle, until a route moves it.
constexpr float kRouteTargetAhead = 10.0f;
constexpr glm::vec4 kGlass{0.1f, 0.14f, 0.2f, 1.0f};
constexpr glm::vec4 kGhostTint{0.55f, 0.88f, 1.0f, 1.0f};

// Filled by position in braces, so the order of the fields is part of the contract: top speed,
// torque, stiffness. All three are floats, so a swapped pair would still compile.
struct Tuning {
    float topSpeed;
    float torque;
    float wheelStiffness;
};

std::shared_ptr<Material> Plain(const glm::vec4& colour) {
    auto material = std::make_shared<Material>();
    material->color = colour;
    return material;
}

void AddPiece(SceneObject& car, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    car.CreateChild(name)->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

struct Looks {
    CarBodyMeshes body;
    std::shared_ptr<Material> tyres;
};

// The body as it is seen: each template paints its own material, so recolouring one model
// leaves the others alone.
Looks Dress(SceneObject& car, const CarModel& model, const CarChassis& chassis) {
    Looks looks{CarBodyBuilder::Build(model.body, chassis), Plain(glm::vec4(1.0f))};
    const Color& c = model.m_currentCarColor;
    const std::shared_ptr<Material> paint = Plain({c.r, c.g, c.b, c.a});
    const std::shared_ptr<Material> glass = Plain(kGlass);
    // Tyres and lamps take their colours from vertex tints.
    const std::shared_ptr<Material> lights = Plain(glm::vec4(1.0f));
    // The list runs paint 0, glass 1, tyres 2, lights 3, and holds the same pointers the children
    // below are given. A colour changed through the root's entry 1 therefore changes the "Glass"
    // child too, and reordering the list would send a recolour to the wrong part.
    car.AddComponent<MeshRenderer>(looks.body.paint, paint)->SetSharedMaterials({paint, glass, looks.tyres, lights});
    AddPiece(car, "Glass", looks.body.glass, glass);
    AddPiece(car, "Trim", looks.body.trim, looks.tyres);
    AddPiece(car, "Lights", looks.body.lights, lights);
    return looks;
}

// Where a wheel hangs at rest, below its mount.
Vector3 Sag(const CarChassis& chassis) { return {0.0f, chassis.suspensionDistance - chassis.restCompression, 0.0f}; }

// Hangs the hubs and the wheel meshes, appending both to the controller in the same pass. Index i
// thus means the same wheel in wheelColliders, wheelMeshes, kWheelHubs and Mounts(), which the
// rear-wheel lookup in AddNitroTrails relies on.
void AddWheels(SceneObject& car, VehicleController& controller, const CarChassis& chassis, float stiffness,
               const std::shared_ptr<Material>& tyres) {
    const std::shared_ptr<Mesh> wheelMesh = CarBodyBuilder::Wheel(chassis.wheelRadius, chassis.wheelWidth);
    const std::array<Vector3, 4> mounts = chassis.Mounts();
    const Vector3 sag = Sag(chassis);
    for (size_t i = 0; i < mounts.size(); ++i) {
        SceneObject* hub = car.CreateChild(CarTemplates::kWheelHubs[i]);
        hub->transform().SetLocalPosition(mounts[i]);
        auto* wheel = hub->AddComponent<WheelCollider>();
        wheel->radius = chassis.wheelRadius;
        wheel->suspensionDistance = chassis.suspensionDistance;
        wheel->suspensionSpring = {chassis.spring, chassis.damper};
        wheel->forceAppPointDistance = chassis.forceAppPointDistance;
        wheel->sidewaysFriction.stiffness = stiffness;
        controller.wheelColliders.emplace_back(wheel);

        // Beside its hub, not under it, so the controller can place it in the car's own frame.
        SceneObject* mesh = car.CreateChild(CarTemplates::kWheelMeshes[i]);
        // The mount less the sag puts the wheel's centre one radius above the ground. With a
        // radius of 0.33, travel of 0.2 and compression of 0.07, the mount is at 0.46, the sag is
        // 0.13 and the centre lands at 0.33.
        mesh->transform().SetLocalPosition(mounts[i] - sag);
        mesh->AddComponent<MeshRenderer>(wheelMesh, tyres);
        controller.wheelMeshes.emplace_back(&mesh->transform());
    }
}

// What every driven car has: its looks, its body and its sprung wheels.
SceneObject* BuildChassis(Scene& scene, const std::string& name, const CarModel& model, const Tuning& tuning) {
    SceneObject* car = scene.CreateTemplate(name);
    // Spring and damper are derived from body.mass, the same mass the rigidbody gets below. Change
    // one without the other and the car no longer rests at restCompression: 1200 kg puts 300 kg on
    // a corner, and 300 * 9.81 / 0.07 gives a spring of about 42043.
    const CarChassis chassis = CarChassis::For(model.body);
    Looks looks = Dress(*car, model, chassis);
    CarBodyMeshes& body = looks.body;
    const std::shared_ptr<Material>& tyres = looks.tyres;

    auto* rigidbody = car->AddComponent<Rigidbody>();
    rigidbody->SetMass(model.body.mass);
    // Cars fall off the track and are put back still falling fast.
    rigidbody->SetContactDetection(ContactDetection::Continuous);

    auto* hull = car->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    // The hull is moved out of looks, so it must not be read after this; the tyre material in
    // looks is still needed for the wheels.
    hull->SetMesh(std::move(body.hull));

    auto* controller = car->AddComponent<VehicleController>();
    controller->centerOfMassOffset = chassis.centerOfMass;
    controller->topSpeed = tuning.topSpeed;
    controller->fullTorqueOverAllWheels = tuning.torque;
    AddWheels(*car, *controller, chassis, tuning.wheelStiffness, tyres);
    return car;
}

// Adds to the driven chassis what player and bot cars share in a race. The ghost is built without
// this step, so a component added here does not reach it.
SceneObject* BuildCar(Scene& scene, const CarModel& model, const Tuning& tuning) {
    SceneObject* car = BuildChassis(scene, model.m_carName, model, tuning);
    car->AddComponent<CarStats>(model);
    car->AddComponent<BumpSteadier>();
    car->AddComponent<CarCpManager>();
    // A quick grey puff where the car was when it is taken off to be put back.
    auto* puff = car->CreateChild("DeathEffect")->AddComponent<ParticleSystem>();
    puff->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    // The effect neither loops nor starts by itself, so it has to be played. World space leaves
    // the particles where they were born even when the car, their parent, is moved elsewhere.
    puff->main = {.duration = 0.25f, .loop = false, .playOnAwake = false, .startLifetime = 0.7f, .startSpeed = 4.0f,
                  .startSize = 0.5f, .startColor = {0.55f, 0.55f, 0.55f, 0.9f}, .gravityModifier = 0.3f,
                  .maxParticles = 40, .simulationSpace = ParticleSystemSimulationSpace::World};
    // Over 0.25 s this rate gives about 25 particles, inside the cap of 40.
    puff->emission.rateOverTime = 100.0f;
    puff->shape = {.shapeType = ParticleSystemShapeType::Sphere, .angle = 25.0f, .radius = 0.6f};
    car->AddComponent<Respawner>()->deathEffect = puff;
    car->AddComponent<TrapCollisionDetector>();
    car->AddComponent<CarSound>();
    return car;
}

// Blue-white flames streaming back from the rear wheels, shown while nitro drives the car on.
void AddNitroTrails(SceneObject& car) {
    auto* controller = car.GetComponent<VehicleController>();
    for (const char* hubName : {CarTemplates::kWheelHubs[2], CarTemplates::kWheelHubs[3]}) {
        const Transform* hub = car.transform().Find(hubName);
        if (!hub) continue;
        SceneObject* trail = car.CreateChild("NitroTrail");
        // The hub sits at the mount, above the wheel's resting centre, so the trail starts a
        // little higher still and 0.6 behind the axle.
        const Vector3 wheel = hub->localPosition();
        trail->transform().SetLocalPosition({wheel.x, wheel.y + 0.1f, wheel.z - 0.6f});
        trail->transform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
        auto* flame = trail->AddComponent<ParticleSystem>();
        flame->main = {.duration = 1.0f, .loop = true, .playOnAwake = true, .startLifetime = 0.22f,
                       .startSpeed = 9.0f, .startSize = 0.32f, .startColor = {0.55f, 0.85f, 1.0f, 0.9f},
                       .gravityModifier = 0.0f, .maxParticles = 80,
                       .simulationSpace = ParticleSystemSimulationSpace::World};
        // About 160 * 0.22 = 35 particles are alive at once, under the cap of 80, and at speed 9 a
        // particle covers roughly 2 units before it dies.
        flame->emission.rateOverTime = 160.0f;
        flame->shape = {.shapeType = ParticleSystemShapeType::Cone, .angle = 4.0f, .radius = 0.08f};
        trail->SetActive(false);
        controller->accelerationTrails.emplace_back(trail);
    }
}

}  // namespace

SceneObject* CarTemplates::BuildPlayerCar(Scene& scene, const CarModel& model) {
    SceneObject* car = BuildCar(scene, model, {model.m_topSpeed, model.m_engineTorque, model.m_wheelStiffness});
    car->SetTag(Tag::kPlayer);
    car->AddComponent<CarCollition>()->id = model.m_carName;
    Transform& target = car->CreateChild(kRouteTarget)->transform();
    target.SetLocalPosition({0.0f, 0.0f, kRouteTargetAhead});
    // The tracker moves the target before the driver reads it in the same physics step.
    car->AddComponent<WaypointProgressTracker>()->target = &target;
    car->AddComponent<CarPathController>()->m_Target = &target;
    // The view starts widening at 36 km/h and is 12 degrees wider by 198 km/h, past the first
    // car's top speed of 150, so its upgrades and nitro still widen it.
    auto* feel = car->AddComponent<CameraAccelerationController>();
    feel->minSpeed = 10.0f;
    feel->maxSpeed = 55.0f;
    feel->defaultFOV = 60.0f;
    feel->maxFOV = 72.0f;
    AddNitroTrails(*car);
    car->AddComponent<CarSpeedBooster>();
    return car;
}

// The parameters come as torque, then top speed, while Tuning wants top speed first, so the two
// change places in the braces below. The tint overwrites materials that Dress made for this car
// alone, so other templates of the same model keep their colours.
SceneObject* CarTemplates::BuildGhostCar(Scene& scene, const CarModel& model, float torque, float topSpeed,
                                         float wheelStiffness) {
    SceneObject* car = BuildChassis(scene, kGhost, model, {topSpeed, torque, wheelStiffness});
    // One pale see-through tint over every part, so it reads as nobody's car.
    for (MeshRenderer* renderer : car->GetComponentsInChildren<MeshRenderer>(true))
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials()) material->color = kGhostTint;
    car->GetComponent<Rigidbody>()->SetApart(true);
    // Runs once the body and wheels exist, so the hubs and their colliders move to the ghost layer
    // along with the root.
    car->SetLayerRecursively(PhysicsLayer::kGhost);
    Transform& target = car->CreateChild(kRouteTarget)->transform();
    target.SetLocalPosition({0.0f, 0.0f, kRouteTargetAhead});
    car->AddComponent<WaypointProgressTracker>()->target = &target;
    return car;
}

// Takes its looks, mass and springs from the model but its speed, torque and grip from the fixed
// bot constants, so a model's upgrades or engine figures have no effect on the bot's tuning here.
SceneObject* CarTemplates::BuildBotCar(Scene& scene, const CarModel& model) {
    SceneObject* car = BuildCar(scene, model, {kBotTopSpeed, kBotTorque, kBotWheelStiffness});
    scene.AddTag(Tag::kBot);
    car->SetTag(Tag::kBot);
    car->AddComponent<WaypointProgressTracker>();
    car->AddComponent<AiDriver>()->cautiousMaxAngle = kBotCautiousMaxAngle;
    return car;
}

// With no physics to settle the car, the wheel meshes go straight to their resting height by the
// same mount-less-sag sum as on the driven cars, so both kinds stand alike. The hull from Dress is
// let go, as nothing here collides.
SceneObject* CarTemplates::BuildShowroomCar(Scene& scene, const CarModel& model) {
    SceneObject* car = scene.CreateTemplate(model.m_carName);
    const CarChassis chassis = CarChassis::For(model.body);
    const Looks looks = Dress(*car, model, chassis);
    const std::shared_ptr<Mesh> wheel = CarBodyBuilder::Wheel(chassis.wheelRadius, chassis.wheelWidth);
    const std::array<Vector3, 4> mounts = chassis.Mounts();
    for (size_t i = 0; i < mounts.size(); ++i) {
        SceneObject* mesh = car->CreateChild(kWheelMeshes[i]);
        mesh->transform().SetLocalPosition(mounts[i] - Sag(chassis));
        mesh->AddComponent<MeshRenderer>(wheel, looks.tyres);
    }
    // Below the car, so a camera looking at this point shows the car in the upper half of the
    // view, clear of the shop's panel.
    car->CreateChild(kShopLookAt)->transform().SetLocalPosition({0.0f, -1.3f, 0.0f});
    car->AddComponent<CarCollition>()->id = model.m_carName;
    return car;
}

std::vector<Ref<SceneObject>> CarTemplates::BuildShowroomCars(Scene& scene, const CarCatalog& catalog) {
    std::vector<Ref<SceneObject>> cars;
    for (const CarModel& model : catalog.allCars()) cars.emplace_back(BuildShowroomCar(scene, model));
    return cars;
}

// Ordinary cars come first and unique ones after them, so a place in the result stands for a place
// in the catalogue; keep the two loops in step with allCars().
std::vector<Ref<SceneObject>> CarTemplates::BuildAllPlayerCars(Scene& scene, const CarCatalog& catalog) {
    std::vector<Ref<SceneObject>> cars;
    for (const CarModel& model : catalog.cars) cars.emplace_back(BuildPlayerCar(scene, model));
    for (const CarModel& model : catalog.uniqueCars) {
        SceneObject* car = BuildPlayerCar(scene, model);
        car->AddComponent<UniqueCarController>();
        cars.emplace_back(car);
    }
    return cars;
}

std::vector<Ref<SceneObject>> CarTemplates::BuildAllPlayerCars(Scene& scene) {
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    // A failed load gives an empty list and does not stop the scene set-up, so the caller has to
    // cope with having no cars.
    if (!loaded.catalog) {
        Debug::LogError("No player cars: " + loaded.error);
        return {};
    }
    return BuildAllPlayerCars(scene, *loaded.catalog);
}
