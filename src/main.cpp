#include "ads/AdsServiceProvider.h"
#include "app/autoplay/Autoplay.h"
#include "app/campaign/Campaign.h"
#include "app/campaign/Sweep.h"
#include "app/capture/CarImageCapture.h"
#include "app/cli/LaunchOptions.h"
#include "app/data-check/ShippedDataCheck.h"
#include "app/drive-test/DriveTest.h"
#include "app/run/FixedStepLoop.h"
#include "app/run/WindowLoop.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsClock.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageStatus.h"
#include "scenes/HouseAdverts.h"
#include "scenes/SceneList.h"
#include "scenes/TestScene.h"
#include "ui/StorageNotice.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {
// The command line's say over the configuration's ad network and analytics settings.
void ApplySettings(const LaunchOptions& options) {
    AppConfig config = Application::config();
    if (options.offline) config.internetReachable = false;
    if (options.adFill) config.adNetwork.fill = *options.adFill;
    if (options.adLatency) config.adNetwork.loadLatencySeconds = *options.adLatency;
    if (options.adShowFailureRate) config.adNetwork.showFailureRate = *options.adShowFailureRate;
    if (options.adWatch)
        config.adNetwork.watch = *options.adWatch == "early"    ? AdWatch::CloseEarly
                                 : *options.adWatch == "person" ? AdWatch::Person
                                                                : AdWatch::ToEnd;
    if (options.analyticsEndpoint) config.analytics.endpoint = *options.analyticsEndpoint;
    Application::SetConfig(config);
}

void StartServices(const LaunchOptions& options) {
    Debug::SetLevel(options.logLevel);
    if (!Application::SetDataFolder(options.dataDir))
        StorageStatus::Report("the data folder " + options.dataDir + " cannot be used; progress is not saved");
    File::RemoveStrayTemporaries(Application::dataFolder());
    Debug::AddFileSink(Application::dataFolder() + "/racer.log");
    Application::SetPlatform(options.platform == "android" ? RuntimePlatform::Android : RuntimePlatform::Desktop);
    Random::InitState(options.seed);
    Physics::SetTreeCacheFolder(Application::DefaultCachePath() + "/trees");
    Preferences::Open(Application::dataFolder() + "/prefs.json");
    Engine::Get().AddSceneChangeListener([] { Preferences::Save(); });
    RegisterScenes();
    RegisterTestScene();
    ApplySettings(options);
    AnalyticsClient::Start(Application::dataFolder(), Application::config().analytics,
                           Application::internetReachability() != NetworkReachability::NotReachable);
    Engine::Get().AddSystem(std::make_unique<AnalyticsClock>());
    HouseAdverts::Register();
    Engine::Get().AddStartupHook(AdsServiceProvider::Initialize);
}

void StopServices() {
    Preferences::Save();
    AnalyticsClient::Stop();
    AdsServiceProvider::Reset();
    Engine::Get().Reset();
}

Autoplay::Until AutoplayUntil(const std::string& where) {
    if (where == "place-screen") return Autoplay::Until::PlaceScreen;
    if (where == "level-done") return Autoplay::Until::LevelDone;
    return Autoplay::Until::Garage;
}

const char* ModeName(const LaunchOptions& options) {
    if (options.headless) return "headless";
    return options.offscreen ? "off-screen" : "windowed";
}

// The window (or off-screen picture) and the system that draws into it, before the first scene
// is built so its components find the renderer.
std::unique_ptr<RenderDevice> OpenDevice(const LaunchOptions& options) {
    std::string error;
    auto device = RenderDevice::Create({.mode = options.offscreen ? RenderMode::Offscreen : RenderMode::Windowed,
                                        .width = options.width,
                                        .height = options.height},
                                       error);
    if (!device) {
        std::fprintf(stderr, "racer: %s (--offscreen renders without a display, --headless without graphics)\n",
                     error.c_str());
        return nullptr;
    }
    Screen::width = device->width();
    Screen::height = device->height();
    auto renderSystem = std::make_unique<RenderSystem>(*device);
    renderSystem->SetCaptureFrames(!options.screenshot.empty());
    // An off-screen picture is the run's last frame; drawing the others would only cost time.
    renderSystem->SetDrawEveryFrame(!options.offscreen || options.screenshot.empty());
    Engine::Get().AddSystem(std::move(renderSystem));
    if (!options.offscreen) Input::UseSource<SdlInputSource>();
    return device;
}
bool SaveScreenshot(const LaunchOptions& options) {
    RenderSystem& renderSystem = *Engine::Get().FindSystem<RenderSystem>();
    if (options.offscreen) renderSystem.DrawFrame();
    const Image& frame = renderSystem.capturedFrame();
    std::string error;
    if (frame.empty()) {
        std::fprintf(stderr, "racer: --screenshot %s: no frame was drawn\n", options.screenshot.c_str());
        return false;
    }
    if (!frame.WritePng(options.screenshot, error)) {
        std::fprintf(stderr, "racer: --screenshot: %s\n", error.c_str());
        return false;
    }
    std::printf("racer: saved the last frame (%d x %d) to %s\n", frame.width(), frame.height(),
                options.screenshot.c_str());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (auto exitCode = ParseLaunchOptions(argc, argv, options)) return *exitCode;
    if (options.validateLevels) return CheckShippedData(std::cout) == 0 ? 0 : 1;
    if (options.campaign) return Campaign::Run(options, std::cout);
    if (options.seeds) return Sweep::Run(argc, argv, options);

    StartServices(options);
    std::unique_ptr<RenderDevice> device;
    if (!options.headless) {
        device = OpenDevice(options);
        if (!device) {
            StopServices();
            return 1;
        }
    }
    if (!options.captureCarImages.empty()) {
        const int exitCode = CarImageCapture::Run(options.captureCarImages);
        StopServices();
        return exitCode;
    }
    if (device) StorageNotice::Install();
    // Pictures without a scene named show the test scene; every other run starts the game.
    if (!device || options.offscreen) Input::UseSource<ScriptedInput>();
    std::shared_ptr<const AutoplayReport> autoplay;
    if (options.autoplay) {
        GaragePolicy policy = GaragePolicy::Upgrade;
        GarageShopper::ParsePolicy(options.garagePolicy, policy);
        autoplay = Autoplay::Install(options.autoplayLevels, AutoplayUntil(options.autoplayUntil), policy);
        Engine::Get().FindSystem<Autoplay>()->takeAdvertOffers = options.autoplayAdverts;
    }
    std::shared_ptr<const DriveTest::Report> drive;
    if (options.driveTest) drive = DriveTest::Register(*options.driveTest, options.driveSpeed, true);
    const int sceneIndex =
        drive ? DriveTest::kSceneIndex : options.scene.value_or(options.offscreen ? kTestSceneIndex : 0);
    Engine::Get().LoadSceneNow(sceneIndex);
    if (SceneManager::GetActiveScene().buildIndex() != sceneIndex) {
        std::fprintf(stderr, "racer: --scene %d: no scene has that build index\n", sceneIndex);
        StopServices();
        return 2;
    }

    const RunSummary run = device && !options.offscreen
                               ? RunWindowed(*device, options.frames, options.seconds)
                               : RunFixedStep(options.frameTime, options.frames, options.seconds,
                                              drive ? DriveTest::kRealSecondsLimit
                                              : autoplay ? Autoplay::RealSecondsLimit(options.autoplayLevels)
                                                         : LaunchOptions::kDefaultFixedStepSeconds);
    const Scene& scene = SceneManager::GetActiveScene();
    std::printf("racer: %s run of %lld frames (%.2f s real, %.2f s game time), scene %d '%s', data in %s\n",
                ModeName(options), static_cast<long long>(run.frames), run.realSeconds, run.gameSeconds,
                scene.buildIndex(), scene.name().c_str(), Application::dataFolder().c_str());
    const PhysicsWorld* physics = Engine::Get().FindSystem<PhysicsWorld>();
    std::printf("racer: the frames took %.3f s, the physics step %.3f s of it\n", run.workSeconds,
                physics ? physics->stepSeconds() : 0.0);

    int exitCode = 0;
    if (autoplay) {
        AutoplayReport::Print(*autoplay, std::cout);
        if (!autoplay->done) exitCode = 1;
        if (!options.resultsJson.empty()) {
            if (!File::WriteAllText(options.resultsJson, AutoplayReport::ResultsJson(*autoplay, options.seed) + "\n")) {
                std::fprintf(stderr, "racer: --results-json %s: cannot write the file\n", options.resultsJson.c_str());
                exitCode = 1;
            }
        }
    }
    if (drive) {
        DriveTest::Print(*drive, std::cout);
        if (drive->AnyStuck()) exitCode = 1;
    }
    if (!options.screenshot.empty() && !SaveScreenshot(options)) exitCode = 1;
    // After the last save, so a failure of that one is told too, and before the engine's reset clears it.
    Preferences::Save();
    if (StorageStatus::Failed()) {
        std::fprintf(stderr, "racer: %s\n", StorageStatus::FirstProblem().c_str());
        if (autoplay) exitCode = 1;
    }
    StopServices();
    return exitCode;
}
