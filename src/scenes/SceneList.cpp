#include "scenes/SceneList.h"

#include "platform/core/Engine.h"
#include "scenes/LevelLoaderScene.h"
#include "scenes/StartupScene.h"

void RegisterScenes() {
    Engine& engine = Engine::Get();
    engine.RegisterScene(0, "Startup", StartupScene::Build);
    engine.RegisterScene(17, "LoadLevel", LevelLoaderScene::Build);
}
