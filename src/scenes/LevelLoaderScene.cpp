/*
 * Builds a single object holding the save manager and the level loader, and points the loader at
 * that manager.
 */
#include "scenes/LevelLoaderScene.h"

#include "economy/SaveManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scene.h"
#include "race/LoadLevel.h"

void LevelLoaderScene::Build(Scene& scene) {
    SceneObject* loader = scene.CreateSceneObject("LoadLevel");
    auto* manager = loader->AddComponent<SaveManger::SaveManager>();
    loader->AddComponent<LoadLevel>()->manager = manager;
}
