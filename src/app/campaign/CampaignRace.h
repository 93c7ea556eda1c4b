#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

// The figures of one autoplayed race that the campaign report reads, taken from one race object
// of the autoplay's results JSON.
struct CampaignRace {
    uint64_t seed = 0;
    int level = 0;     // scene build index of the level
    int lvlCount = 0;  // the save's race count when the race began: 1 for the campaign's first
    bool lost = false;
    int cars = 0;
    int place = 0;  // the player's, 1 = first
    bool finished = false;
    std::optional<double> time;        // the player's, game seconds
    std::optional<double> winnerTime;  // the first car over the line, game seconds
    int respawns = 0;
    int heartsLost = 0;
    int coins = 0;
    std::optional<int> moneyBefore;  // the save's garage money when the race began
    std::optional<int> moneyAfter;   // and when its garage opened, before anything was bought
    int spent = 0;                   // what that garage sold

    // Reads one race object; fills `error` and returns nothing when a field the report needs is
    // missing or of the wrong kind. Without "before", lvlCount is left 0 for the caller to count.
    static std::optional<CampaignRace> FromJson(const nlohmann::json& race, std::string& error);
};
