/*
 * Plays a whole campaign and writes it up. Run empties the seeds folder, lets the sweep play the
 * seeds in it, merges what they left behind, and puts results.json, report.md and report.png into
 * the report folder. The picture comes last because it is drawn from the results.json already on
 * disk. Trouble with single seeds does not stop the run: it is listed at the end and turns the
 * exit code to 1. The two price functions supply the figures for the report's money goals.
 */
#include "app/campaign/Campaign.h"

#include "app/campaign/CampaignReport.h"
#include "app/campaign/CampaignResults.h"
#include "app/campaign/ReportPicture.h"
#include "app/campaign/Sweep.h"
#include "app/cli/LaunchOptions.h"
#include "economy/CarCatalog.h"
#include "garage/GaragePurchase.h"
#include "platform/storage/File.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The static result means the catalogue is loaded on the first call and reused by later ones.
std::optional<CarCatalog> Catalog() {
    static const CarCatalogResult result = CarCatalog::Load(CarCatalog::DefaultPath());
    return result.catalog;
}

std::string SecondsText(std::chrono::steady_clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(d).count());
    return text;
}

}  // namespace

// Without a catalogue, or with an empty one, the price is 0.
int Campaign::FirstCarUpgradesPrice() {
    const std::optional<CarCatalog> catalog = Catalog();
    return catalog && !catalog->cars.empty() ? GaragePurchase::FullUpgradePrice(catalog->cars.front()) : 0;
}

int Campaign::SecondCarPrice() {
    const std::optional<CarCatalog> catalog = Catalog();
    return catalog && catalog->cars.size() > 1 ? GaragePurchase::CarPrice(catalog->cars[1]) : 0;
}

int Campaign::Run(const LaunchOptions& options, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    const fs::path report = options.reportDir;
    const fs::path work = report / "seeds";
    std::error_code error;
    // Every seed starts from an empty data folder: a fresh save, as a new player has.
    fs::remove_all(work, error);
    // Makes the report folder as well, since it is the parent of the seeds folder.
    fs::create_directories(work, error);
    if (error) {
        out << "campaign: cannot make the report folder " << work.string() << ": " << error.message() << "\n";
        return 1;
    }
    // Both `seeds` and `campaign` are dereferenced unchecked, so the caller must have set them.
    // The range includes both ends: seeds 3 to 7 are 7 - 3 + 1 = 5 seeds.
    const auto [first, last] = *options.seeds;
    char frameTime[32];
    // 17 significant digits bring a double through text unchanged, so the child runs get the very
    // frame time given here; 0.1 is passed as 0.10000000000000001.
    std::snprintf(frameTime, sizeof frameTime, "%.17g", options.frameTime);
    const std::vector<std::string> shared = {"--headless",     "--autoplay",         "--autoplay-levels",
                                             std::to_string(*options.campaign), "--garage-policy",
                                             options.garagePolicy, "--frame-time", frameTime, "--log-level", "warn"};
    out << "campaign: " << (last - first + 1) << " seeds of " << *options.campaign << " levels, "
        << (options.jobs > 0 ? std::to_string(options.jobs) : std::string("one per core")) << " at a time, garage policy "
        << options.garagePolicy << "\n";
    // Shows the line before the sweep begins.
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

    // Draw answers with the reason it failed; an empty text means the picture was drawn.
    const std::string unpictured =
        ReportPicture::Draw(ReportPicture::Script(), report / "results.json", report / "report.png", report / "plot.log");
    const bool drawn = unpictured.empty();
    for (const CampaignReport::Goal& goal : summary.Goals())
        out << "campaign: " << goal.Verdict() << ": " << goal.name << ": " << goal.measured << "\n";
    for (const std::string& problem : results.problems) out << "campaign: " << problem << "\n";
    if (!drawn) out << "campaign: report.png was not drawn; " << unpictured << "\n";
    out << "campaign: " << results.parsed.size() << " races in " << SecondsText(std::chrono::steady_clock::now() - started)
        << "; results.json, report.md" << (drawn ? ", report.png" : "") << " in " << report.string() << "\n";
    // A balance goal that is not met does not change the exit code; a problem in the results or an
    // undrawn picture does.
    return results.problems.empty() && drawn ? 0 : 1;
}
