#pragma once

#include "app/cli/LaunchOptions.h"
#include "app/run/GameServices.h"

#include <functional>
#include <memory>

struct InputRecording;
class RenderDevice;
class RunRecorder;
struct RunSummary;

// One run of the game in this process, as the command line asks: its services, the window or
// the off-screen picture unless headless, and frames on the loop that suits it.
class GameRun {
public:
    explicit GameRun(const LaunchOptions& options);
    ~GameRun();

    // False when the window or the off-screen picture could not be opened (the reason is printed).
    bool opened() const;
    // For a game, not a tool: the storage notice where there is a screen, and the scripted input
    // wherever no one plays (headless and off-screen).
    void ShowGame();
    // The scene asked for: by default the start-up scene, or the test scene for off-screen pictures.
    int FirstScene() const;
    // Loads `sceneIndex`, runs frames to the run's end (`defaultSeconds` of a fixed-step run asked
    // for no limit) and prints how long it went on. Exit code: 0, or 2 when no scene has that index.
    // With --record, the input from the first frame on goes into the recording. A window's frames
    // keep `keptAlive` (this run's owner) while they go on.
    int Play(int sceneIndex, double defaultSeconds, std::shared_ptr<const void> keptAlive = nullptr);
    // Loads `sceneIndex` and runs `recording`'s frames on the real times it gives them; the input
    // source is the caller's to set. Exit code as Play's.
    int Replay(int sceneIndex, const InputRecording& recording);

    struct Ending {
        bool pictured = true;  // the screenshot asked for was saved
        bool stored = true;    // every save of the run reached the disk
        bool sounded = true;   // the --audio-out file is whole
        bool recorded = true;  // the recording --record asks for was written
    };
    // After the run's own report: the last frame saved where --screenshot asks, then the last
    // save, with the first storage problem of the run told, then the recording.
    Ending Finish();

private:
    int Run(int sceneIndex, const std::function<RunSummary()>& frames);

    // A copy: in a browser the run outlives the command line's parse.
    const LaunchOptions options_;
    // Before the services, so the render system they stop never outlives its window.
    std::unique_ptr<RenderDevice> device_;
    // Before the services too, so it sees the save and preferences the run starts from.
    std::unique_ptr<RunRecorder> recorder_;
    GameServices services_;
    bool soundOpened_ = true;
};

// The game itself: a window to play in, or a headless or off-screen run of the scene asked for.
int RunGame(const LaunchOptions& options);
