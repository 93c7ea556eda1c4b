/*
 * Brings the engine's services up in the constructor and takes them down in the destructor. The
 * order matters: the data folder is settled before the log, preferences and analytics take paths
 * from it, and the command line's settings are applied before analytics starts with them. Teardown
 * saves first and resets the engine last.
 */
#include "app/run/GameServices.h"

#include "ads/AdsServiceProvider.h"
#include "app/cli/LaunchOptions.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsClock.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageStatus.h"
#include "scenes/HouseAdverts.h"
#include "scenes/SceneList.h"
#include "scenes/TestScene.h"
#include "sound/SoundSettings.h"

#include <memory>

namespace {
// The command line's say over the configuration's ad network and analytics settings.
void ApplySettings(const LaunchOptions& options) {
    // Changes a copy and sets it whole; an option that was not given leaves the configured value
    // alone.
    AppConfig config = Application::config();
    if (options.offline) config.internetReachable = false;
    if (options.adFill) config.adNetwork.fill = *options.adFill;
    if (options.adLatency) config.adNetwork.loadLatencySeconds = *options.adLatency;
    if (options.adShowFailureRate) config.adNetwork.showFailureRate = *options.adShowFailureRate;
    // Two words are told apart and anything else means watching to the end.
    if (options.adWatch)
        config.adNetwork.watch = *options.adWatch == "early"    ? AdWatch::CloseEarly
                                 : *options.adWatch == "person" ? AdWatch::Person
                                                                : AdWatch::ToEnd;
    if (options.analyticsEndpoint) config.analytics.endpoint = *options.analyticsEndpoint;
    Application::SetConfig(config);
}
}  // namespace

GameServices::GameServices(const LaunchOptions& options) {
    Debug::SetLevel(options.logLevel);
    // An unusable folder does not stop the run. The problem is reported to StorageStatus, where
    // GameRun::Finish finds it.
    if (!Application::SetDataFolder(options.dataDir))
        StorageStatus::Report("the data folder " + options.dataDir + " cannot be used; progress is not saved");
    File::RemoveStrayTemporaries(Application::dataFolder());
    Debug::AddFileSink(Application::dataFolder() + "/racer.log");
    // Any name other than "android" gives the desktop.
    Application::SetPlatform(options.platform == "android" ? PlatformKind::Android : PlatformKind::Desktop);
    Random::InitState(options.seed);
    Physics::SetTreeCacheFolder(Application::DefaultCachePath() + "/trees");
    Preferences::Open(Application::dataFolder() + "/prefs.json");
    SoundSettings::Apply();
    // Saving at each scene change limits what a run that dies without its destructor can lose.
    Engine::Get().AddSceneChangeListener([] { Preferences::Save(); });
    RegisterScenes();
    RegisterTestScene();
    ApplySettings(options);
    // Reads the configuration back after ApplySettings, so an endpoint or --offline given on the
    // command line already counts.
    AnalyticsClient::Start(Application::dataFolder(), Application::config().analytics,
                           Application::internetReachability() != NetworkReachability::NotReachable);
    Engine::Get().AddSystem(std::make_unique<AnalyticsClock>());
    HouseAdverts::Register();
    // Only registered here; the engine calls it at its own start-up.
    Engine::Get().AddStartupHook(AdsServiceProvider::Initialize);
}

// The preferences are saved while the engine still stands, as its reset comes last.
GameServices::~GameServices() {
    Preferences::Save();
    AnalyticsClient::Stop();
    AdsServiceProvider::Reset();
    Engine::Get().Reset();
}
