#include "scenes/SceneList.h"

#include "platform/core/Engine.h"
#include "scenes/GarageScene.h"
#include "scenes/LevelLoaderScene.h"
#include "scenes/RaceLevelScene.h"
#include "scenes/StartupScene.h"
#include "scenes/level/LevelLoader.h"

#include <cstdio>

void RegisterScenes() {
    Engine& engine = Engine::Get();
    engine.RegisterScene(0, "Startup", StartupScene::Build);
    for (int level = 1; level <= LevelLoader::kLevelCount; ++level) {
        char name[16];
        std::snprintf(name, sizeof name, "Level_%02d", level);
        engine.RegisterScene(level, name, [level](Scene& scene) { RaceLevelScene::Build(scene, level); });
    }
    engine.RegisterScene(16, "Garage", GarageScene::Build);
    engine.RegisterScene(17, "LoadLevel", LevelLoaderScene::Build);
}
