#include "scenes/SceneList.h"

#include "platform/core/Engine.h"

void RegisterScenes() {
    Engine::Get().RegisterScene(0, "Startup", [](Scene&) {});
}
