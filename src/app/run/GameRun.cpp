/*
 * Carries one run from its options to its ending. The constructor brings up the services, then the
 * picture and the sound; Play and Replay each choose a frame loop and hand it to Run, which loads
 * the scene and reports; Finish writes what the run leaves behind. Callers check opened() first,
 * call ShowGame before the frames, and call Finish after them. RunGame is that sequence for an
 * ordinary run.
 */
#include "app/run/GameRun.h"

#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/RaceWatch.h"
#include "app/capture/Screenshot.h"
#include "app/cli/LaunchOptions.h"
#include "app/replay/RunRecorder.h"
#include "app/run/FixedStepLoop.h"
#include "app/run/WindowLoop.h"
#include "platform/app/Application.h"
#include "platform/audio/SoundOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageStatus.h"
#include "scenes/TestScene.h"
#include "ui/StorageNotice.h"

#include <cstdio>
#include <string>

namespace {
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
    // The null device makes opened() false, which ends the run in the callers.
    if (!device) {
        std::fprintf(stderr, "racer: %s (--offscreen renders without a display, --headless without graphics)\n",
                     error.c_str());
        return nullptr;
    }
    // The size the device reports, not the one asked for, is what the game sees.
    Screen::width = device->width();
    Screen::height = device->height();
    auto renderSystem = std::make_unique<RenderSystem>(*device);
    renderSystem->SetCaptureFrames(!options.screenshot.empty());
    // An off-screen picture is the run's last frame; drawing the others would only cost time.
    renderSystem->SetDrawEveryFrame(!options.offscreen || options.screenshot.empty());
    Engine::Get().AddSystem(std::move(renderSystem));
    // An off-screen run has no window to take events from; ShowGame gives it the scripted input
    // instead.
    if (!options.offscreen) Input::UseSource<SdlInputSource>();
    return device;
}

// Null when no recording is asked for, so users of `recorder_` test it first.
std::unique_ptr<RunRecorder> RecorderFor(const LaunchOptions& options, int firstScene) {
    return options.record.empty() ? nullptr : std::make_unique<RunRecorder>(options, firstScene);
}
}  // namespace

// FirstScene() may be called this early because it reads only `options_`, which is declared first
// and so already initialised.
GameRun::GameRun(const LaunchOptions& options)
    : options_(options), recorder_(RecorderFor(options, FirstScene())), services_(options) {
    if (!options.headless) device_ = OpenDevice(options);
    if (!opened()) return;
    std::string error;
    // A sound file can be written in any mode, but the sound device is opened only for a window.
    // Only a file that fails to open makes opened() false.
    if (!options.audioOut.empty()) {
        soundOpened_ = SoundOutput::OpenFile(options.audioOut, error);
        if (!soundOpened_) std::fprintf(stderr, "racer: --audio-out %s\n", error.c_str());
    } else if (!options.offscreen && !options.headless) {
        SoundOutput::OpenDevice();
    }
}

// Defined here because destroying the unique_ptr members needs the full RenderDevice and
// RunRecorder types, which the header only declares.
GameRun::~GameRun() = default;

bool GameRun::opened() const { return (options_.headless || device_ != nullptr) && soundOpened_; }

void GameRun::ShowGame() {
    if (device_) StorageNotice::Install();
    if (!device_ || options_.offscreen) Input::UseSource<ScriptedInput>();
}

int GameRun::FirstScene() const { return options_.scene.value_or(options_.offscreen ? kTestSceneIndex : 0); }

int GameRun::Play(int sceneIndex, double defaultSeconds, std::shared_ptr<const void> keptAlive) {
    // Started before Run loads the scene, so no input of the first frame is missed.
    if (recorder_) recorder_->Start();
    // Capturing by reference is fine, as Run calls this before it returns. What must last longer
    // is `keptAlive`, which is moved on to the window's frames.
    return Run(sceneIndex, [&] {
        // `defaultSeconds` reaches only the fixed-step loop; a window with no limit goes on until
        // the game quits.
        return device_ && !options_.offscreen
                   ? RunWindowed(*device_, options_.frames, options_.seconds, std::move(keptAlive))
                   : RunFixedStep(options_.frameTime, options_.frames, options_.seconds, defaultSeconds);
    });
}

int GameRun::Replay(int sceneIndex, const InputRecording& recording) {
    if (recorder_) recorder_->Start();
    return Run(sceneIndex, [&] {
        return RunGivenFrames(recording.frames, [&](int64_t frame) {
            // A frame the recording gives no time for runs on the configured frame time.
            return recording.FrameSecondsAt(frame).value_or(static_cast<float>(options_.frameTime));
        });
    });
}

int GameRun::Run(int sceneIndex, const std::function<RunSummary()>& frames) {
    Engine::Get().LoadSceneNow(sceneIndex);
    // The load itself reports nothing here, so an unknown index is noticed by the active scene
    // being another one. No frame is run then.
    if (SceneManager::GetActiveScene().buildIndex() != sceneIndex) {
        std::fprintf(stderr, "racer: --scene %d: no scene has that build index\n", sceneIndex);
        return 2;
    }
    const RunSummary run = frames();
    // Looked up after the frames, since the game may have changed scene: the line names the scene
    // the run ended in, not the one it began with.
    const Scene& scene = SceneManager::GetActiveScene();
    std::printf("racer: %s run of %lld frames (%.2f s real, %.2f s game time), scene %d '%s', data in %s\n",
                ModeName(options_), static_cast<long long>(run.frames), run.realSeconds, run.gameSeconds,
                scene.buildIndex(), scene.name().c_str(), Application::dataFolder().c_str());
    // A run without a physics system prints 0 for its share.
    const PhysicsWorld* physics = Engine::Get().FindSystem<PhysicsWorld>();
    std::printf("racer: the frames took %.3f s, the physics step %.3f s of it\n", run.workSeconds,
                physics ? physics->stepSeconds() : 0.0);
    return 0;
}

// Each step goes on whatever became of the earlier ones, so a failed screenshot does not cost the
// player the save.
GameRun::Ending GameRun::Finish() {
    Ending ending;
    if (!options_.screenshot.empty()) ending.pictured = Screenshot::Save(options_.screenshot, options_.offscreen);
    std::string soundError;
    if (!SoundOutput::Close(soundError)) {
        std::fprintf(stderr, "racer: --audio-out %s: %s\n", options_.audioOut.c_str(), soundError.c_str());
        ending.sounded = false;
    }
    // After the last save, so a failure of that one is told too, and before the engine's reset clears it.
    Preferences::Save();
    if (StorageStatus::Failed()) {
        std::fprintf(stderr, "racer: %s\n", StorageStatus::FirstProblem().c_str());
        ending.stored = false;
    }
    // The saves above do not alter what is recorded as the start, as the recorder read those files
    // in its constructor.
    if (recorder_) ending.recorded = recorder_->Write();
    return ending;
}

int RunGame(const LaunchOptions& options) {
    // Shared with the frames, which a browser runs after this call has returned.
    const auto run = std::make_shared<GameRun>(options);
    if (!run->opened()) return 1;
    run->ShowGame();
    const auto races = std::make_shared<AutoplayReport>();
    // Without a results file no watch is installed, and both uses below allow for the null.
    RaceWatch* watch = options.resultsJson.empty() ? nullptr : &RaceWatch::Install(races);
    // Passing `run` as the owner lets the frames hold this GameRun, and with it the device and the
    // services.
    if (const int exitCode = run->Play(run->FirstScene(), LaunchOptions::kDefaultFixedStepSeconds, run)) return exitCode;
    if (watch) watch->EndRun();
    const bool written = !watch || AutoplayReport::WriteResultsJson(*races, options.seed, options.resultsJson);
    const GameRun::Ending ending = run->Finish();
    return written && ending.pictured && ending.sounded && ending.recorded ? 0 : 1;
}
