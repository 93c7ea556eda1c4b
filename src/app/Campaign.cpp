/*
 * Plays the game once per seed in child processes of this same program, then turns their results
 * into one report folder. Run prepares a folder and a command line for each seed, waits for the
 * process pool, merges the children's JSON files and hands the parsed races to CampaignReport,
 * together with two prices read from the car catalog. The merged results.json has to be on disk
 * before the Python plot script starts, since that script is handed its path.
 */
#include "app/Campaign.h"

#include "app/CampaignReport.h"
#include "app/CampaignResults.h"
#include "app/LaunchOptions.h"
#include "economy/CarCatalog.h"
#include "platform/app/Application.h"
#include "platform/app/ProcessPool.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// The local static loads the catalog on the first call alone; later calls copy that same result,
// also when the load gave no catalog.
std::optional<CarCatalog> Catalog() {
    static const CarCatalogResult result = CarCatalog::Load(CarCatalog::DefaultPath());
    return result.catalog;
}

// Steps from `value` to `high`, each a fixed share of the range, as the garage raises a stat.
int Steps(float value, float low, float high, float share) {
    const float step = (high - low) * share;
    // Equal limits give a step of zero, with which the loop below could never reach `high`.
    if (step <= 0.0f) return 0;
    int steps = 0;
    // A last step that overshoots counts whole: from 15, with limits 0 and 40 and a share of 0.25,
    // the step is 10 and the values 15, 25 and 35 make 3 steps.
    for (; value < high; value += step) ++steps;
    return steps;
}

std::string SecondsText(std::chrono::steady_clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(d).count());
    return text;
}

}  // namespace

std::string Campaign::PlotScript() {
    return (fs::path(Application::dataPath()).parent_path() / "tools" / "campaign_report.py").string();
}

// Takes torque, top speed and wheel stiffness from their catalog values to their maximum at one
// price per step: 5, 4 and 2 steps at 100 each come to 1100. Without a catalog or a car the price
// is 0.
int Campaign::FirstCarUpgradesPrice() {
    const std::optional<CarCatalog> catalog = Catalog();
    if (!catalog || catalog->cars.empty()) return 0;
    const CarModel& car = catalog->cars.front();
    const int steps = Steps(car.m_engineTorque, car.m_minEngineTorque, car.m_maxEngineTorque, 0.1f) +
                      Steps(car.m_topSpeed, car.m_minTopSpeed, car.m_maxTopSpeed, 0.1f) +
                      Steps(car.m_wheelStiffness, car.m_minWheelStiffness, car.m_maxWheelStiffness, 0.25f);
    return steps * car.statsUpgradePrice;
}

int Campaign::SecondCarPrice() {
    const std::optional<CarCatalog> catalog = Catalog();
    return catalog && catalog->cars.size() > 1 ? catalog->cars[1].price : 0;
}

// The caller must have set options.campaign, which is dereferenced here.
int Campaign::Run(const LaunchOptions& options, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    const fs::path report = options.reportDir;
    const std::string self = ProcessPool::SelfPath();
    std::error_code error;
    fs::create_directories(report / "seeds", error);
    if (error || self.empty()) {
        out << "campaign: cannot use the report folder " << report.string() << ": "
            << (error ? error.message() : "this program's own path is unknown") << "\n";
        return 1;
    }

    std::vector<ProcessPool::Command> commands;
    std::vector<CampaignResults::Seed> seeds;
    // Both ends are included: seeds 3 to 5 make three children.
    for (uint64_t seed = options.firstSeed; seed <= options.lastSeed; ++seed) {
        // Every seed starts from an empty data folder: a fresh save, as a new player has.
        const fs::path dir = report / "seeds" / ("seed-" + std::to_string(seed));
        fs::remove_all(dir, error);
        fs::create_directories(dir, error);
        const std::string results = (dir / "results.json").string();
        char frameTime[32];
        // Seventeen significant digits read back as exactly the same double, so a child's frame
        // time does not differ by rounding.
        std::snprintf(frameTime, sizeof frameTime, "%.17g", options.frameTime);
        commands.push_back({{self, "--headless", "--autoplay", "--autoplay-levels", std::to_string(*options.campaign),
                             "--garage-policy", options.garagePolicy, "--seed", std::to_string(seed),
                             "--frame-time", frameTime, "--log-level", "warn", "--data-dir", dir.string(),
                             "--results-json", results},
                            (dir / "autoplay.txt").string()});
        // The exit code 0 only holds the place until the pool has run. Commands and seeds are
        // pushed in pairs because the codes are matched to seeds by index.
        seeds.push_back({seed, results, 0, commands.back().outputPath});
    }
    out << "campaign: " << seeds.size() << " seeds of " << *options.campaign << " levels, " << options.jobs
        << " at a time, garage policy " << options.garagePolicy << "\n";
    out.flush();
    const std::vector<int> codes = ProcessPool::Run(commands, options.jobs);
    for (std::size_t i = 0; i < seeds.size(); ++i) seeds[i].exitCode = codes[i];

    CampaignResults results = CampaignResults::Merge(seeds);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // plot script reads it.
    std::ofstream(report / "results.json") << results.races.dump(2) << "\n";
    const CampaignReport summary(results.parsed, {.levels = *options.campaign,
                                                  .garagePolicy = options.garagePolicy,
                                                  .seeds = results.seeds,
                                                  .secondCarPrice = SecondCarPrice(),
                                                  .firstCarUpgradesPrice = FirstCarUpgradesPrice()});
    std::ofstream markdown(report / "report.md");
    summary.WriteMarkdown(markdown, results.problems);
    markdown.close();

    const std::string picture = (report / "report.png").string();
    // Without this, a picture from an earlier run would pass the exists check below.
    fs::remove(picture, error);
    // Debian's own interpreter, the one python3-matplotlib installs into (a python3 earlier on PATH may lack it).
    const int plotted = ProcessPool::Run({{{"/usr/bin/python3", PlotScript(), (report / "results.json").string(), picture},
                                           (report / "plot.log").string()}},
                                         1)
                            .front();
    const bool drawn = plotted == 0 && fs::exists(picture, error);
    for (const CampaignReport::Goal& goal : summary.Goals())
        out << "campaign: " << goal.Verdict() << ": " << goal.name << ": " << goal.measured << "\n";
    for (const std::string& problem : results.problems) out << "campaign: " << problem << "\n";
    if (!drawn) out << "campaign: report.png was not drawn; see " << (report / "plot.log").string() << "\n";
    out << "campaign: " << results.parsed.size() << " races in " << SecondsText(std::chrono::steady_clock::now() - started)
        << "; results.json, report.md" << (drawn ? ", report.png" : "") << " in " << report.string() << "\n";
    // A missed goal is printed above but does not change the exit code; a problem in the results
    // or a missing picture does.
    return results.problems.empty() && drawn ? 0 : 1;
}
