/*
 * Collects race objects into two matching lists, the parsed figures for the report and the JSON
 * for the merged file. Merge takes one results file per seed, Read a single file that may hold
 * many seeds, and both hand each race to Add. A file or race that cannot be used becomes a line in
 * `problems` in Merge, and the remaining ones still count. Add depends on getting a seed's races
 * in the order they were played, because it numbers those that carry no race count.
 */
#include "app/campaign/CampaignResults.h"

#include "platform/storage/File.h"
#include "platform/storage/JsonText.h"

#include <map>
#include <sstream>

namespace {

using nlohmann::json;

// On false only `error` is meaningful; `races` may already hold a value that is not an array.
bool ReadArray(const std::string& path, json& races, std::string& error) {
    const File::ReadResult read = File::Read(path);
    if (read.status != File::ReadResult::Status::Read) {
        error = path + ": cannot be read" + (read.reason.empty() ? "" : " (" + read.reason + ")");
        return false;
    }
    JsonText::Parsed parsed = JsonText::Parse(read.text);
    if (!parsed.root) {
        error = path + ": not valid JSON (" + parsed.error + ")";
        return false;
    }
    races = std::move(*parsed.root);
    if (!races.is_array()) {
        error = path + ": expected a JSON array of races";
        return false;
    }
    return true;
}

// Adds one race object, counting the seed's races where the file does not.
void Add(CampaignResults& results, json race, uint64_t seed, int& wonBefore, const std::string& where) {
    std::string error;
    std::optional<CampaignRace> parsed;
    // FromJson reports some faults through `error` and throws on others; both end up as one
    // problem line, so a bad race does not stop the rest.
    try {
        parsed = CampaignRace::FromJson(race, error);
    } catch (const json::exception& e) {
        error = e.what();
    }
    // A rejected race goes into neither list, which keeps `parsed` and `races` in step, index by
    // index.
    if (!parsed) {
        results.problems.push_back(where + ": " + error);
        return;
    }
    parsed->seed = seed;
    // The count only moves on after a race that was not lost: with 4 behind it, a lost attempt
    // gets 5 and the attempt after it gets 5 again. The number is written into the JSON too, so
    // the merged file carries it.
    if (parsed->lvlCount <= 0) {
        parsed->lvlCount = wonBefore + 1;
        if (!race.contains("before") || !race["before"].is_object()) race["before"] = json::object();
        race["before"]["lvlCount"] = parsed->lvlCount;
    }
    // The caller's seed replaces any the race already had.
    race["seed"] = seed;
    if (!parsed->lost) wonBefore = parsed->lvlCount;
    results.parsed.push_back(*parsed);
    results.races.push_back(std::move(race));
}

// The autoplay's own line on why it stopped, or nothing.
std::string StopReason(const std::string& outputPath) {
    static const std::string kStopped = "autoplay: stopped short: ";
    std::istringstream in(File::Read(outputPath).text);
    std::string line;
    std::string reason;
    // Only lines that begin with the marker match, and the last of them wins.
    while (std::getline(in, line))
        if (line.rfind(kStopped, 0) == 0) reason = line.substr(kStopped.size());
    return reason;
}

}  // namespace

CampaignResults CampaignResults::Merge(const std::vector<Seed>& seeds) {
    CampaignResults results;
    for (const Seed& seed : seeds) {
        results.seeds.push_back(seed.seed);
        const std::string name = "seed " + std::to_string(seed.seed);
        // A seed that stopped short still has its results read below, so the races it did play
        // count.
        if (seed.exitCode != 0) {
            const std::string reason = seed.outputPath.empty() ? "" : StopReason(seed.outputPath);
            results.problems.push_back(name + ": the autoplay stopped short (exit code " +
                                       std::to_string(seed.exitCode) + ")" + (reason.empty() ? "" : ": " + reason));
        }
        json races;
        std::string error;
        if (!ReadArray(seed.resultsPath, races, error)) {
            // The seed stays in `seeds` even when its file is unusable, so a report given that
            // list still expects its races.
            results.problems.push_back(name + ": " + error);
            continue;
        }
        int won = 0;
        for (std::size_t i = 0; i < races.size(); ++i)
            Add(results, std::move(races[i]), seed.seed, won, name + ", race " + std::to_string(i + 1));
    }
    return results;
}

CampaignResults CampaignResults::Read(const std::string& path, std::string& error) {
    CampaignResults results;
    json races;
    if (!ReadArray(path, races, error)) return results;
    // One count per seed, so races of different seeds may be mixed in the file. Races without a
    // usable seed share seed 0.
    std::map<uint64_t, int> won;
    for (std::size_t i = 0; i < races.size(); ++i) {
        const bool hasSeed = races[i].is_object() && races[i].contains("seed") && races[i]["seed"].is_number_unsigned();
        const uint64_t seed = hasSeed ? races[i]["seed"].get<uint64_t>() : 0;
        // Has to come before won[seed] below, which creates the entry; this way each seed is
        // listed once, in order of first appearance.
        if (!won.contains(seed)) results.seeds.push_back(seed);
        Add(results, std::move(races[i]), seed, won[seed], path + ", race " + std::to_string(i + 1));
    }
    return results;
}
