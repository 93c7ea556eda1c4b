/*
 * Builds the rocket and shield templates, stores them in the race controller, and sets which
 * physics layers ignore one another. Build works on the scene, while SetShieldLayers changes the
 * collision table shared by all of physics. The latter copies the player layer's settings as they
 * stand at the call, so a later change to them does not reach the copy.
 */
#include "scenes/PowerUpTemplates.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "scenes/level/LevelValidator.h"
#include "track/PathFollower.h"
#include "track/RocketController.h"
#include "track/ShieldScript.h"

#include <memory>

namespace {

// SetShieldLayers copies layers 0 to 31.
constexpr int kLayerCount = 32;
// Fast enough to catch the quickest bot (300 km/h is 83 units a second).
constexpr float kRocketSpeed = 110.0f;
constexpr float kRocketHeight = 1.2f;
// Thrown about eight units a second upward, whatever the car weighs within the catalogue.
constexpr float kRocketForce = 11000.0f;
constexpr float kPutBackBehind = 12.0f;
constexpr float kShieldRadius = 2.5f;

std::shared_ptr<Material> Paint(float r, float g, float b, float a = 1.0f) {
    return std::make_shared<Material>(Material{{r, g, b, a}, nullptr});
}

// Two short bursts, fire and smoke, that start by themselves. Fire gives about 0.2 s x 400 = 80
// particles and smoke 0.3 s x 120 = 36, so the caps of 90 and 40 must rise if the rates or
// durations do. The smoke's negative gravity lets it drift upward.
SceneObject* Explosion(Scene& scene) {
    SceneObject* effect = scene.CreateTemplate("Explosion");
    auto* fire = effect->AddComponent<ParticleSystem>();
    fire->main = {.duration = 0.2f, .loop = false, .playOnAwake = true, .startLifetime = 0.9f, .startSpeed = 11.0f,
                  .startSize = 1.6f, .startColor = {1.0f, 0.55f, 0.12f, 0.95f}, .gravityModifier = 0.2f,
                  .maxParticles = 90, .simulationSpace = ParticleSystemSimulationSpace::World};
    fire->emission.rateOverTime = 400.0f;
    fire->shape = {.shapeType = ParticleSystemShapeType::Sphere, .angle = 0.0f, .radius = 1.0f};
    SceneObject* smoke = effect->CreateChild("Smoke");
    auto* puff = smoke->AddComponent<ParticleSystem>();
    puff->main = {.duration = 0.3f, .loop = false, .playOnAwake = true, .startLifetime = 1.6f, .startSpeed = 4.0f,
                  .startSize = 2.2f, .startColor = {0.3f, 0.3f, 0.3f, 0.8f}, .gravityModifier = -0.1f,
                  .maxParticles = 40, .simulationSpace = ParticleSystemSimulationSpace::World};
    puff->emission.rateOverTime = 120.0f;
    puff->shape = {.shapeType = ParticleSystemShapeType::Sphere, .angle = 0.0f, .radius = 1.2f};
    return effect;
}

// The explosion is passed in because the controller keeps its address, so it has to exist before
// the rocket does.
SceneObject* Rocket(Scene& scene, SceneObject& explosion) {
    SceneObject* rocket = scene.CreateTemplate("Rocket");
    rocket->SetTag(Tag::kRocket);
    auto* follower = rocket->AddComponent<PathFollower>();
    follower->speed = kRocketSpeed;
    follower->yOffset = kRocketHeight;
    auto* controller = rocket->AddComponent<RocketController>();
    controller->explosionEffect = &explosion;
    controller->force = kRocketForce;
    controller->offsetBehindPlayer = kPutBackBehind;
    auto* capsule = rocket->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    // Direction 2 is the z axis, so the capsule's 2.4 length lies along the flight like the
    // visible body.
    capsule->SetDirection(2);
    capsule->SetRadius(0.6f);
    capsule->SetHeight(2.4f);

    // The body lies along the flight (z): a red tube with a white nose.
    SceneObject* body = rocket->CreateChild("Body");
    // Turned a quarter about x, the 1.8 long tube reaches from z -0.9 to 0.9. The nose at 0.95
    // with radius 0.3 is a little wider than the tube's 0.28 and so covers its front end.
    body->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    body->AddComponent<MeshRenderer>(MeshFactory::Cylinder(0.28f, 1.8f, 10), Paint(0.85f, 0.15f, 0.12f));
    SceneObject* nose = rocket->CreateChild("Nose");
    nose->transform().SetLocalPosition({0.0f, 0.0f, 0.95f});
    nose->AddComponent<MeshRenderer>(MeshFactory::Sphere(0.3f, 6, 10), Paint(0.95f, 0.95f, 0.95f));

    SceneObject* trail = rocket->CreateChild("Trail");
    trail->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    // Turned to face backward, so the smoke leaves behind the rocket, from a point just past the
    // tube's end at -0.9.
    trail->transform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* smoke = trail->AddComponent<ParticleSystem>();
    // World space leaves the puffs where they were emitted instead of dragging them along. At 160
    // a second and 0.8 s of life about 128 are alive at once, below the cap of 150.
    smoke->main = {.duration = 1.0f, .loop = true, .playOnAwake = true, .startLifetime = 0.8f, .startSpeed = 2.0f,
                   .startSize = 0.7f, .startColor = {0.95f, 0.85f, 0.7f, 0.8f}, .gravityModifier = 0.0f,
                   .maxParticles = 150, .simulationSpace = ParticleSystemSimulationSpace::World};
    smoke->emission.rateOverTime = 160.0f;
    smoke->shape = {.shapeType = ParticleSystemShapeType::Cone, .angle = 10.0f, .radius = 0.15f};
    return rocket;
}

SceneObject* Shield(Scene& scene) {
    SceneObject* shield = scene.CreateTemplate("Shield");
    shield->AddComponent<ShieldScript>();
    SceneObject* bubble = shield->CreateChild("Bubble");
    bubble->transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
    // Flattens the sphere to 2.5 x 0.62 = 1.55 units above and below its centre, while it stays
    // 2.5 in radius across. The scale is on the child, so the shield's root keeps its own size.
    bubble->transform().SetLocalScale({1.0f, 0.62f, 1.0f});
    bubble->AddComponent<MeshRenderer>(MeshFactory::Sphere(kShieldRadius, 12, 20), Paint(0.25f, 0.85f, 1.0f, 0.3f));
    return shield;
}

}  // namespace

void PowerUpTemplates::Build(Scene& scene, GameManager& manager) {
    // The tag is added first because Rocket sets it on the template.
    scene.AddTag(Tag::kRocket);
    manager.Rocket = Rocket(scene, *Explosion(scene));
    manager.shield = Shield(scene);
}

void PowerUpTemplates::SetShieldLayers() {
    // Both outcomes are copied, ignored and colliding, so a second call also clears pairs the
    // player's layer has stopped ignoring.
    for (int layer = 0; layer < kLayerCount; ++layer)
        Physics::IgnoreLayerCollision(PhysicsLayer::kShieldLeaving, layer,
                                      Physics::GetIgnoreLayerCollision(PhysicsLayer::kPlayer, layer));
    // In the loop this pair took the player's setting against the leaving layer. Here it takes the
    // player's setting against itself, as a layer that stands in for the player's needs.
    Physics::IgnoreLayerCollision(PhysicsLayer::kShieldLeaving, PhysicsLayer::kShieldLeaving,
                                  Physics::GetIgnoreLayerCollision(PhysicsLayer::kPlayer, PhysicsLayer::kPlayer));
    for (int bot = 0; bot < LevelRules::kMaxBots - 1; ++bot)
        Physics::IgnoreLayerCollision(PhysicsLayer::kShield, PhysicsLayer::kFirstBot + bot);
    Physics::IgnoreLayerCollision(PhysicsLayer::kShield, PhysicsLayer::kTrap);
    Physics::IgnoreLayerCollision(PhysicsLayer::kShield, PhysicsLayer::kObstacle);
}
