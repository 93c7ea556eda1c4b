/*
 * Creates the analytics reporter, the save manager and the initializer, and links the last two
 * through the manager field. The car models are made under the initializer's own child "Cars", and
 * only if the catalogue loads; otherwise its error is logged.
 */
#include "scenes/StartupScene.h"

#include "analytics/AnalyticsReporter.h"
#include "economy/CarCatalog.h"
#include "economy/FirstSaveInitializer.h"
#include "economy/SaveManager.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"

void StartupScene::Build(Scene&) {
    SceneObject::Create("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
    SceneObject* root = SceneObject::Create("FirstSaveInitializer");
    auto* initializer = root->AddComponent<FirstSaveInitializer>();
    initializer->manager = SceneObject::Create("SaveManager")->AddComponent<SaveManger::SaveManager>();

    // A faulty catalogue leaves the list empty: the initializer reports it and the game goes on.
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    if (loaded.catalog)
        initializer->cars = loaded.catalog->CreateModels(*root->CreateChild("Cars"));
    else
        Debug::LogError(loaded.error);
}
