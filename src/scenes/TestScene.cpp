/*
 * Builds a small fixed scene of simple shapes and registers it with the engine under its index.
 * RegisterTestScene passes Build on as a function and creates nothing itself. Build sets the fog
 * and sky, then adds the camera, light, shapes, smoke and caption; Shape is its helper for
 * anything with a mesh. Caption draws outside the scene, through a pass it holds with the render
 * system while enabled.
 */
#include "scenes/TestScene.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"

#include <memory>
#include <string>

namespace {

// A title band across the top of the window, drawn through the renderer's overlay hook.
class Caption final : public Behaviour<Caption> {
public:
    // Build sets the text and font after adding the component; Draw reads them afresh each time,
    // so the pass may be added before they are filled.
    std::string text;
    std::shared_ptr<const Font> font;

    void OnEnable() override {
        // The pass captures `this`, so it must not outlive the component: the token kept here is
        // what OnDisable uses to take it out again. Without a render system no pass is added.
        if (RenderSystem* system = Engine::Get().FindSystem<RenderSystem>())
            token_ = system->AddOverlayPass([this](Renderer2D& layer, int w, int h) { Draw(layer, w, h); });
    }
    void OnDisable() override {
        if (RenderSystem* system = Engine::Get().FindSystem<RenderSystem>()) system->RemoveOverlayPass(token_);
    }

private:
    void Draw(Renderer2D& layer, int widthPx, int heightPx) const {
        // The band is 8% of the window's height, measured in pixels with y up: at 720 high it is
        // 57.6 tall and starts at 662.4, with text 25.92 in size. The band is drawn first so that
        // the text lies over it.
        const float band = static_cast<float>(heightPx) * 0.08f;
        const PixelRect rect{0.0f, static_cast<float>(heightPx) - band, static_cast<float>(widthPx), band};
        layer.Draw({.rect = rect, .color = {0.05f, 0.05f, 0.1f, 0.6f}});
        if (font) font->DrawText(layer, text, rect, band * 0.45f, {1.0f, 1.0f, 1.0f, 1.0f}, TextHAlign::Center,
                                 TextVAlign::Middle);
    }

    RenderSystem::OverlayToken token_ = 0;
};

class Spin final : public Behaviour<Spin> {
public:
    // At 45 degrees a second a full turn takes 8 seconds, whatever the frame rate, since Update
    // scales by the frame's time.
    float degreesPerSecond = 45.0f;

    void Update() override { transform().Rotate(Vector3::up, degreesPerSecond * Time::deltaTime, Space::World); }
};

std::shared_ptr<Material> Paint(float r, float g, float b) {
    return std::make_shared<Material>(Material{{r, g, b, 1.0f}, nullptr});
}

SceneObject* Shape(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> paint,
                  const Vector3& position) {
    SceneObject* object = SceneObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<MeshRenderer>(std::move(mesh), std::move(paint));
    return object;
}

void Build(Scene&) {
    RenderSettings::skyColor = {0.55f, 0.74f, 0.95f, 1.0f};
    RenderSettings::fog = true;
    // Fog and sky share one colour, so shapes that reach full fog merge with the background
    // instead of standing out as silhouettes.
    RenderSettings::fogColor = RenderSettings::skyColor;
    RenderSettings::fogStartDistance = 20.0f;
    RenderSettings::fogEndDistance = 75.0f;

    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 3.5f, -8.0f});
    camera->transform().LookAt(Vector3(0.0f, 1.0f, 4.0f));
    camera->AddComponent<Camera>();

    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<Light>();

    // Shapes are placed by their centres, so a height of half their size stands them on the ground
    // at y = 0: the red box is 1.0 high at 0.5, the cylinder 2.0 high at 1.0. The spinning box is
    // set higher to turn clear of the ground.
    Shape("Ground", MeshFactory::Plane(60.0f, 160.0f), Paint(0.42f, 0.58f, 0.36f), {0.0f, 0.0f, 60.0f});
    Shape("Road", MeshFactory::Box({6.0f, 0.04f, 160.0f}), Paint(0.25f, 0.25f, 0.28f), {0.0f, 0.02f, 60.0f});
    Shape("Red box", MeshFactory::Box({1.8f, 1.0f, 4.0f}), Paint(0.85f, 0.12f, 0.1f), {-1.6f, 0.5f, 3.0f});
    Shape("Blue cylinder", MeshFactory::Cylinder(0.8f, 2.0f, 24), Paint(0.15f, 0.35f, 0.9f), {2.6f, 1.0f, 5.0f});
    Shape("Yellow sphere", MeshFactory::Sphere(1.0f, 16, 24), Paint(0.95f, 0.8f, 0.15f), {0.8f, 1.0f, 11.0f});
    Shape("Spinning box", MeshFactory::Box(Vector3(1.2f)), Paint(0.9f, 0.5f, 0.1f), {-2.0f, 1.4f, 14.0f})
        ->AddComponent<Spin>();
    // Posts down both sides fade into the fog.
    const auto post = MeshFactory::Box({0.4f, 2.0f, 0.4f});
    const auto white = Paint(0.95f, 0.95f, 0.95f);
    // Twelve pairs run from z = 10 to z = 98, sharing one mesh and one material. With the camera
    // at z = -8 and the fog ending at 75, the pairs from z = 74 on are wholly fogged.
    for (int i = 0; i < 12; ++i) {
        const float z = 10.0f + static_cast<float>(i) * 8.0f;
        Shape("Post", post, white, {-4.0f, 1.0f, z});
        Shape("Post", post, white, {4.0f, 1.0f, z});
    }

    SceneObject* smoke = SceneObject::Create("Smoke");
    // Just above the cylinder's top at y = 2.0. The pitch of -90 degrees turns the emitter's
    // forward axis to the vertical.
    smoke->transform().SetPosition({2.6f, 2.1f, 5.0f});
    smoke->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* puffs = smoke->AddComponent<ParticleSystem>();
    puffs->main.startLifetime = 2.5f;
    puffs->main.startSpeed = 1.2f;
    puffs->main.startSize = 0.6f;
    puffs->main.startColor = {0.9f, 0.9f, 0.9f, 0.7f};
    puffs->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With a lifetime of 2.5 seconds, 12 puffs a second keep about 30 alive at once.
    puffs->emission.rateOverTime = 12.0f;
    puffs->shape.angle = 15.0f;
    puffs->shape.radius = 0.3f;

    auto* caption = SceneObject::Create("Caption")->AddComponent<Caption>();
    caption->text = "Racer test scene";
    std::string error;
    // A missing font is not fatal: the warning carries the loader's error, and Caption still draws
    // its band without text.
    caption->font = Font::Load(Font::kRegularPath, error);
    if (!caption->font) Debug::LogWarning("test scene: no caption text: " + error);
}

}  // namespace

void RegisterTestScene() { Engine::Get().RegisterScene(kTestSceneIndex, "Test", Build); }
