#include "app/HeadlessLoop.h"
#include "app/LaunchOptions.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/SceneList.h"

#include <cstdio>

namespace {
void StartServices(const LaunchOptions& options) {
    Debug::SetLevel(options.logLevel);
    Application::SetPersistentDataPath(options.dataDir);
    Debug::AddFileSink(Application::persistentDataPath() + "/racer.log");
    Application::SetPlatform(options.platform == "android" ? RuntimePlatform::Android : RuntimePlatform::Desktop);
    Random::InitState(options.seed);
    PlayerPrefs::Open(Application::persistentDataPath() + "/prefs.json");
    Engine::Get().AddSceneChangeListener([] { PlayerPrefs::Save(); });
    RegisterScenes();
}

void StopServices() {
    PlayerPrefs::Save();
    Engine::Get().Reset();
}
}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (auto exitCode = ParseLaunchOptions(argc, argv, options)) return *exitCode;
    if (!options.headless) {
        std::fprintf(stderr, "racer: windowed mode is not available in this build yet; use --headless\n");
        return 1;
    }

    StartServices(options);
    if (options.scene >= Engine::Get().sceneCountInBuildSettings()) {
        std::fprintf(stderr, "racer: --scene %d: the game has scenes 0 ... %d\n", options.scene,
                     Engine::Get().sceneCountInBuildSettings() - 1);
        return 2;
    }
    Engine::Get().LoadSceneNow(options.scene);

    const HeadlessRunSummary run =
        RunHeadless(options.frameTime, options.frames, options.seconds, LaunchOptions::kDefaultHeadlessSeconds);
    const Scene& scene = SceneManager::GetActiveScene();
    std::printf("racer: headless run of %lld frames (%.2f s real, %.2f s game time), scene %d '%s', data in %s\n",
                static_cast<long long>(run.frames), run.realSeconds, run.gameSeconds, scene.buildIndex(),
                scene.name().c_str(), Application::persistentDataPath().c_str());
    StopServices();
    return 0;
}
