/*
 * Ties each scene index to a name and a builder, so the engine can build a scene by its number.
 */
#include "scenes/SceneList.h"

#include "platform/core/Engine.h"
#include "race/GameConstants.h"
#include "scenes/GarageScene.h"
#include "scenes/LevelLoaderScene.h"
#include "scenes/RaceLevelScene.h"
#include "scenes/StartupScene.h"

#include <cstdio>

void RegisterScenes() {
    Engine& engine = Engine::Get();
    engine.RegisterScene(SceneIndex::kStartup, "Startup", StartupScene::Build);
    for (int level = SceneIndex::kFirstLevel; level <= SceneIndex::kLastLevel; ++level) {
        char name[16];
        // Two-digit padding turns level 3 into "Level_03".
        std::snprintf(name, sizeof name, "Level_%02d", level);
        // The lambda captures `level` by value, so each builder keeps its own number after the
        // loop moves on.
        engine.RegisterScene(level, name, [level](Scene& scene) { RaceLevelScene::Build(scene, level); });
    }
    engine.RegisterScene(SceneIndex::kGarage, "Garage", GarageScene::Build);
    engine.RegisterScene(SceneIndex::kLevelLoader, "LoadLevel", LevelLoaderScene::Build);
}
