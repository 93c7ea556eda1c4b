#include "app/campaign/Campaign.h"

#include "app/campaign/CampaignReport.h"
#include "app/campaign/CampaignResults.h"
#include "app/campaign/Sweep.h"
#include "app/cli/LaunchOptions.h"
#include "economy/CarCatalog.h"
#include "platform/app/Application.h"
#include "platform/storage/File.h"
#include "platform/storage/OpenedFile.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::optional<CarCatalog> Catalog() {
    static const CarCatalogResult result = CarCatalog::Load(CarCatalog::DefaultPath());
    return result.catalog;
}

// Steps from `value` to `high`, each a fixed share of the range, as the garage raises a stat.
int Steps(float value, float low, float high, float share) {
    const float step = (high - low) * share;
    if (step <= 0.0f) return 0;
    int steps = 0;
    for (; value < high; value += step) ++steps;
    return steps;
}

// Runs a program to its end with its output in a file; its exit code, or -1.
int RunToEnd(std::vector<std::string> args, const std::string& outputPath) {
    const OpenedFile output = OpenedFile::Open(outputPath, OpenedFile::Access::Replace);
    if (!output) {
        std::fprintf(stderr, "campaign: cannot write %s: %s\n", outputPath.c_str(), output.reason().c_str());
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.descriptor(), 1);
    posix_spawn_file_actions_adddup2(&actions, output.descriptor(), 2);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        File::WriteAllText(outputPath, "cannot start " + args[0] + ": " + std::generic_category().message(error) + "\n");
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

int Campaign::Run(const LaunchOptions& options, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    const fs::path report = options.reportDir;
    const fs::path work = report / "seeds";
    std::error_code error;
    // Every seed starts from an empty data folder: a fresh save, as a new player has.
    fs::remove_all(work, error);
    fs::create_directories(work, error);
    if (error) {
        out << "campaign: cannot make the report folder " << work.string() << ": " << error.message() << "\n";
        return 1;
    }
    const auto [first, last] = *options.seeds;
    char frameTime[32];
    std::snprintf(frameTime, sizeof frameTime, "%.17g", options.frameTime);
    const std::vector<std::string> shared = {"--headless",     "--autoplay",         "--autoplay-levels",
                                             std::to_string(*options.campaign), "--garage-policy",
                                             options.garagePolicy, "--frame-time", frameTime, "--log-level", "warn"};
    out << "campaign: " << (last - first + 1) << " seeds of " << *options.campaign << " levels, "
        << (options.jobs > 0 ? std::to_string(options.jobs) : std::string("one per core")) << " at a time, garage policy "
        << options.garagePolicy << "\n";
    out.flush();
    std::vector<CampaignResults::Seed> seeds;
    for (const Sweep::SeedRun& run : Sweep::RunSeeds(shared, first, last, options.jobs, work))
        seeds.push_back({run.seed, run.results.string(), run.exitCode, run.log.string()});

    CampaignResults results = CampaignResults::Merge(seeds);
    File::WriteAllText((report / "results.json").string(), results.races.dump(2) + "\n");
    const CampaignReport summary(results.parsed, {.levels = *options.campaign,
                                                  .garagePolicy = options.garagePolicy,
                                                  .seeds = results.seeds,
                                                  .secondCarPrice = SecondCarPrice(),
                                                  .firstCarUpgradesPrice = FirstCarUpgradesPrice()});
    std::ostringstream markdown;
    summary.WriteMarkdown(markdown, results.problems);
    File::WriteAllText((report / "report.md").string(), markdown.str());

    const std::string picture = (report / "report.png").string();
    fs::remove(picture, error);
    // Debian's own interpreter, the one python3-matplotlib installs into (a python3 earlier on PATH may lack it).
    const int plotted =
        RunToEnd({"/usr/bin/python3", PlotScript(), (report / "results.json").string(), picture}, (report / "plot.log").string());
    const bool drawn = plotted == 0 && fs::exists(picture, error);
    for (const CampaignReport::Goal& goal : summary.Goals())
        out << "campaign: " << goal.Verdict() << ": " << goal.name << ": " << goal.measured << "\n";
    for (const std::string& problem : results.problems) out << "campaign: " << problem << "\n";
    if (!drawn) out << "campaign: report.png was not drawn; see " << (report / "plot.log").string() << "\n";
    out << "campaign: " << results.parsed.size() << " races in " << SecondsText(std::chrono::steady_clock::now() - started)
        << "; results.json, report.md" << (drawn ? ", report.png" : "") << " in " << report.string() << "\n";
    return results.problems.empty() && drawn ? 0 : 1;
}
