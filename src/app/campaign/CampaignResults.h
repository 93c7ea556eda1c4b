#pragma once

#include "app/campaign/CampaignRace.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The races of a campaign gathered from its seeds' results files: the race objects as the
// autoplay wrote them, seed after seed, and what the report reads of each.
struct CampaignResults {
    // One seed's run: its results file, how its process ended and what it printed.
    struct Seed {
        uint64_t seed = 0;
        std::string resultsPath;
        int exitCode = 0;
        std::string outputPath;  // optional: the autoplay's reason for stopping short is quoted from it
    };

    nlohmann::json races = nlohmann::json::array();
    std::vector<CampaignRace> parsed;
    std::vector<uint64_t> seeds;
    // A line for each seed whose run stopped short or whose file could not be read.
    std::vector<std::string> problems;

    // Reads every seed's file in the order given. A race object without the save's race count
    // gets one counted from the seed's won races before it, as a fresh save counts them, and
    // written into its "before", so the merged file always carries it.
    static CampaignResults Merge(const std::vector<Seed>& seeds);
    // Reads a merged results file back (as `Merge` wrote it); fills `error` on failure.
    static CampaignResults Read(const std::string& path, std::string& error);
};
