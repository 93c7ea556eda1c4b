/*
 * Picks what the process does from its parsed options, through a table that pairs a test on the
 * options with the function to run. Both public functions go through the same lookup, so the mode
 * reported and the mode run agree for the same options. A new mode needs an entry placed by which
 * other options it should win over.
 */
#include "app/cli/Modes.h"

#include "app/autoplay/AutoplayRun.h"
#include "app/campaign/Campaign.h"
#include "app/campaign/Sweep.h"
#include "app/capture/CarImageCapture.h"
#include "app/cli/LaunchOptions.h"
#include "app/data-check/ShippedDataCheck.h"
#include "app/drive-test/DriveTestRun.h"
#include "app/replay/ReplayRun.h"
#include "app/run/GameRun.h"

#include <iostream>

namespace {

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. The sweep is the one entry that reads argc and argv.
struct ModeEntry {
    Mode mode;
    bool (*asked)(const LaunchOptions& options);
    int (*run)(const LaunchOptions& options, int argc, const char* const* argv);
};

// In this order: the checks and the batches of child processes start no game here, and a tool
// run in a game's window takes it over.
constexpr ModeEntry kModes[] = {
    {Mode::ValidateLevels, [](const LaunchOptions& o) { return o.validateLevels; },
     [](const LaunchOptions&, int, const char* const*) { return CheckShippedData(std::cout) == 0 ? 0 : 1; }},
    {Mode::Campaign, [](const LaunchOptions& o) { return o.campaign.has_value(); },
     [](const LaunchOptions& o, int, const char* const*) { return Campaign::Run(o, std::cout); }},
    {Mode::Sweep, [](const LaunchOptions& o) { return o.seeds.has_value(); },
     [](const LaunchOptions& o, int argc, const char* const* argv) { return Sweep::Run(argc, argv, o); }},
    {Mode::CaptureCarImages, [](const LaunchOptions& o) { return !o.captureCarImages.empty(); },
     [](const LaunchOptions& o, int, const char* const*) {
         // The run stays in scope until the capture returns; if it did not open, the capture is
         // skipped and the exit code is 1.
         GameRun run(o);
         return run.opened() ? CarImageCapture::Run(o.captureCarImages) : 1;
     }},
    {Mode::DriveTest, [](const LaunchOptions& o) { return o.driveTest.has_value(); },
     [](const LaunchOptions& o, int, const char* const*) { return RunDriveTest(o); }},
    {Mode::Replay, [](const LaunchOptions& o) { return !o.replay.empty(); },
     [](const LaunchOptions& o, int, const char* const*) { return RunReplay(o); }},
    {Mode::Autoplay, [](const LaunchOptions& o) { return o.autoplay; },
     [](const LaunchOptions& o, int, const char* const*) { return RunAutoplay(o); }},
};
// Kept out of kModes because its test accepts any options: an entry placed after it would never be
// reached.
constexpr ModeEntry kGame = {Mode::Game, [](const LaunchOptions&) { return true; },
                             [](const LaunchOptions& o, int, const char* const*) { return RunGame(o); }};

// The first match wins: with both campaign and seeds set, the Campaign entry comes before Sweep,
// so seeds only select a sweep when campaign is absent.
const ModeEntry& Chosen(const LaunchOptions& options) {
    for (const ModeEntry& entry : kModes)
        if (entry.asked(options)) return entry;
    return kGame;
}

}  // namespace

Mode ChooseMode(const LaunchOptions& options) { return Chosen(options).mode; }

int RunMode(const LaunchOptions& options, int argc, const char* const* argv) {
    return Chosen(options).run(options, argc, argv);
}
