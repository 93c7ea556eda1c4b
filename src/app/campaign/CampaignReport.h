#pragma once

#include "app/campaign/CampaignRace.h"
#include "app/campaign/SampleSummary.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The campaign's figures over all seeds: one row per level of the first pass through the
// levels, one per race count after it (where levels come at random), and the balance goals
// measured against them. Times are in real seconds: game seconds over the race time scale.
class CampaignReport {
public:
    struct Settings {
        int levels = 0;  // races each seed was to win
        std::string garagePolicy;
        std::vector<uint64_t> seeds;
        int secondCarPrice = 0;          // the catalogue's second car
        int firstCarUpgradesPrice = 0;   // every upgrade of the first car, all together
    };

    struct Row {
        int level = 0;     // the level's scene, or 0 on rows by race count
        int lvlCount = 0;  // the race count, or 0 on rows by level
        int expected = 0;  // seeds that were to race it
        int races = 0;       // races the player finished (lost attempts not included)
        int missing = 0;     // seeds without one: their run stopped in it or before it
        int unfinished = 0;  // races a run stopped in: neither lost nor finished in the time limit
        int losses = 0;      // attempts lost to the level-failed screen
        int wins = 0;
        int topHalf = 0;
        SampleSummary place;
        SampleSummary winnerSeconds;
        SampleSummary playerSeconds;
        SampleSummary respawns;
        SampleSummary moneyAfter;
    };

    // A goal's measured figure and whether it meets the goal; a campaign too short to have
    // the races a goal speaks of leaves it unmeasured.
    struct Goal {
        std::string name;
        std::string measured;
        bool met = false;
        bool unmeasured = false;
        const char* Verdict() const { return unmeasured ? "not measured" : met ? "met" : "not met"; }
    };

    CampaignReport(std::vector<CampaignRace> races, Settings settings);

    const std::vector<Row>& byLevel() const { return byLevel_; }
    const std::vector<Row>& byLvlCount() const { return byLvlCount_; }
    std::vector<Goal> Goals() const;
    // Per seed, the race count whose garage first had earned `price` in all; none for a seed
    // that never got there.
    std::vector<std::optional<int>> RaceCountEarning(int price) const;

    // The report as Markdown: settings, goals, both tables and the problems met.
    void WriteMarkdown(std::ostream& out, const std::vector<std::string>& problems) const;

    static constexpr double kWinnerSecondsLow = 40.0;
    static constexpr double kWinnerSecondsHigh = 120.0;

private:
    Row MakeRow(int level, int lvlCount) const;
    bool InRow(const CampaignRace& race, int level, int lvlCount) const;

    std::vector<CampaignRace> races_;
    Settings settings_;
    std::vector<Row> byLevel_;
    std::vector<Row> byLvlCount_;
};
