#include "scenes/SceneList.h"

#include "scenes/StartupScene.h"
#include "platform/core/Engine.h"

void RegisterScenes() {
    Engine::Get().RegisterScene(0, "Startup", StartupScene::Build);
}
