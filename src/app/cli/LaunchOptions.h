#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    // Real pixels without a display, frames on the fixed frame time.
    bool offscreen = false;
    // Window (or off-screen picture) size in pixels: portrait, like the phone the game was made for.
    int width = 540;
    int height = 960;
    // Off-screen runs save their last frame here as a PNG.
    std::string screenshot;
    // Headless and off-screen runs write their sound here as a 48 kHz 16-bit stereo WAV.
    std::string audioOut;
    std::string dataDir;
    // None starts the game at scene 0, or the test scene for off-screen pictures.
    std::optional<int> scene;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    uint64_t seed = 0;
    std::string platform = "desktop";
    std::string logLevel = "info";
    // Film every car model into this folder as <id>.png on a transparent background, and stop.
    std::string captureCarImages;
    // Check every level file and stop.
    bool validateLevels = false;
    // Drive this level with bots only, tuned to driveSpeed km/h, and report how each fared.
    std::optional<int> driveTest;
    float driveSpeed = 150.0f;

    // A scripted finger plays this many levels, each to the garage, then prints the results.
    bool autoplay = false;
    int autoplayLevels = 1;
    // Where the last level's play stops: "garage", or "place-screen" or "level-done" (levels
    // with coins) to keep that screen up.
    std::string autoplayUntil = "garage";
    // How the autoplay spends the garage money: "none", "upgrade" or "buy".
    std::string garagePolicy = "upgrade";
    // Each race's results as one JSON array of race objects.
    std::string resultsJson;
    // The run's input and what it started from are written here when it ends.
    std::string record;
    // A recording made by --record, played again instead of a new run.
    std::string replay;
    // A sweep: the autoplay once per seed of seeds (inclusive), in up to `jobs` processes at once.
    std::optional<std::pair<uint64_t, uint64_t>> seeds;
    int jobs = 0;  // 0: one per core
    // The autoplay presses the place screen's money offer and watches its advert.
    bool autoplayAdverts = false;

    // Over the configuration's ad network and analytics settings.
    bool offline = false;
    std::optional<float> adFill;
    std::optional<float> adLatency;
    std::optional<float> adShowFailureRate;
    std::optional<std::string> adWatch;
    std::optional<std::string> analyticsEndpoint;

    // Many autoplayed campaigns of this many levels from a fresh save, one per seed of `seeds`,
    // with their results and report written to reportDir.
    std::optional<int> campaign;
    std::string reportDir;

    // Headless and off-screen runs stop on their own: ten seconds unless told otherwise.
    static constexpr double kDefaultFixedStepSeconds = 10.0;
    // A sweep or campaign is one process per seed: past this many seeds it is a typing mistake.
    static constexpr uint64_t kMostSeeds = 10000;
};

// Parses argv. Returns an exit code when the program should stop now (help: 0, bad input: 2).
std::optional<int> ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options);
