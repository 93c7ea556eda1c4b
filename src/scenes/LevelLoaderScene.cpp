#include "scenes/LevelLoaderScene.h"

#include "economy/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "race/LoadLevel.h"

void LevelLoaderScene::Build(Scene& scene) {
    GameObject* loader = scene.CreateGameObject("LoadLevel");
    auto* manager = loader->AddComponent<SaveManger::SaveManager>();
    loader->AddComponent<LoadLevel>()->manager = manager;
}
