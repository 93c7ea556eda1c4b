/*
 * Runs the game under autoplay from launch options to exit code. Autoplay::Install hands back the
 * shared report, which is printed and saved once play has ended.
 */
#include "app/autoplay/AutoplayRun.h"

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/RaceWatch.h"
#include "app/cli/LaunchOptions.h"
#include "app/run/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/storage/File.h"

#include <cstdio>
#include <iostream>

namespace {
// Other text, the empty string included, means the garage.
Autoplay::Until UntilNamed(const std::string& where) {
    if (where == "place-screen") return Autoplay::Until::PlaceScreen;
    if (where == "level-done") return Autoplay::Until::LevelDone;
    return Autoplay::Until::Garage;
}
}  // namespace

int RunAutoplay(const LaunchOptions& options) {
    GameRun run(options);
    if (!run.opened()) return 1;
    run.ShowGame();
    // Stays in force when ParsePolicy rejects the option's text, as that leaves the value
    // untouched.
    GaragePolicy policy = GaragePolicy::Upgrade;
    GarageShopper::ParsePolicy(options.garagePolicy, policy);
    const auto report = Autoplay::Install(options.autoplayLevels, UntilNamed(options.autoplayUntil), policy);
    Engine::Get().FindSystem<Autoplay>()->takeAdvertOffers = options.autoplayAdverts;
    if (const int exitCode = run.Play(run.FirstScene(), Autoplay::RealSecondsLimit(options.autoplayLevels)))
        return exitCode;
    // Must come before the report is printed: it adds the unfinished cars of a race still running.
    Engine::Get().FindSystem<RaceWatch>()->EndRun();

    AutoplayReport::Print(*report, std::cout);
    const bool written =
        options.resultsJson.empty() || AutoplayReport::WriteResultsJson(*report, options.seed, options.resultsJson);
    const GameRun::Ending ending = run.Finish();
    return report->done && written && ending.pictured && ending.stored && ending.sounded && ending.recorded ? 0 : 1;
}
