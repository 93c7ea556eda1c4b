#include "app/autoplay/AutoplayRun.h"

#include "app/autoplay/Autoplay.h"
#include "app/cli/LaunchOptions.h"
#include "app/run/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/storage/File.h"

#include <cstdio>
#include <iostream>

namespace {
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
    GaragePolicy policy = GaragePolicy::Upgrade;
    GarageShopper::ParsePolicy(options.garagePolicy, policy);
    const auto report = Autoplay::Install(options.autoplayLevels, UntilNamed(options.autoplayUntil), policy);
    Engine::Get().FindSystem<Autoplay>()->takeAdvertOffers = options.autoplayAdverts;
    if (const int exitCode = run.Play(run.FirstScene(), Autoplay::RealSecondsLimit(options.autoplayLevels)))
        return exitCode;

    AutoplayReport::Print(*report, std::cout);
    bool written = true;
    if (!options.resultsJson.empty() &&
        !File::WriteAllText(options.resultsJson, AutoplayReport::ResultsJson(*report, options.seed) + "\n")) {
        std::fprintf(stderr, "racer: --results-json %s: cannot write the file\n", options.resultsJson.c_str());
        written = false;
    }
    const GameRun::Ending ending = run.Finish();
    return report->done && written && ending.pictured && ending.stored && ending.sounded ? 0 : 1;
}
