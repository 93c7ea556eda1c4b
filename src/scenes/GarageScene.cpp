#include "scenes/GarageScene.h"

#include "analytics/AnalyticsReporter.h"
#include "economy/SaveManager.h"
#include "garage/GarageStandIn.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"

void GarageScene::Build(Scene& scene) {
    scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
    scene.CreateSceneObject("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
    SceneObject* cameraObject = scene.CreateSceneObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.12f, 0.14f, 0.2f, 1.0f};

    SceneObject* canvas = scene.CreateSceneObject("Canvas");
    InterfaceRect::Of(*canvas);
    canvas->AddComponent<Canvas>();
    SceneObject* labelObject = canvas->CreateChild("Summary");
    InterfaceRect& rect = InterfaceRect::Of(*labelObject);
    rect.SetAnchors({0.1f, 0.3f}, {0.9f, 0.7f});
    rect.SetSizeDelta(Vector2::zero);
    auto* label = labelObject->AddComponent<UI::Text>();
    label->fontSize = 96;
    label->bold = true;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white;
    scene.CreateSceneObject("EventSystem")->AddComponent<EventSystem>();
    scene.CreateSceneObject("Garage")->AddComponent<GarageStandIn>()->label = label;
}
