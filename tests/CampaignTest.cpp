/*
 * Runs the game binary as a separate process through the shell and judges it by what it leaves
 * behind: exit status, console output, results.json, report.md and report.png. The run blocks
 * until the binary exits, so the files are complete before they are read. Everything is written
 * under or beside one temporary path, which is removed at the end of a run that gets that far.
 */
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two seeds of two levels, run by the binary as a developer runs it: every figure is there,
// whatever the numbers.
TEST(CampaignRun, TwoSeedsOfTwoLevelsGiveResultsReportAndPicture) {
    const std::filesystem::path dir = UniqueTempDir("racer-campaign");
    // The log is a sibling of the directory, not a file in it, so it has to be removed separately
    // at the end. With 2>&1 after the redirect, stderr lands in the same log and a failed
    // assertion can print it.
    const std::string command = std::string(RACER_BINARY) + " --campaign 2 --seeds 0-1 --jobs 2 --garage-policy upgrade --report " +
                                (dir / "out").string() + " > " + (dir.string() + ".log") + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadText(dir.string() + ".log");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("campaign: 2 seeds of 2 levels, 2 at a time, garage policy upgrade"), std::string::npos) << log;

    const nlohmann::json races = nlohmann::json::parse(ReadText(dir / "out" / "results.json"));
    ASSERT_TRUE(races.is_array());
    // A set of seed and level pairs, so the order of races in the file does not matter. Lost races
    // are skipped below, and equality then demands a win for each of the four pairs.
    std::set<std::pair<uint64_t, int>> won;
    for (const nlohmann::json& race : races) {
        EXPECT_TRUE(race["after"].is_object() || race["lost"].get<bool>()) << race.dump();
        EXPECT_GE(race["cars"].size(), 2u);
        EXPECT_EQ(std::count_if(race["cars"].begin(), race["cars"].end(),
                                [](const nlohmann::json& car) { return car.value("player", false); }),
                  1);
        EXPECT_TRUE(race["before"]["money"].is_number());
        EXPECT_TRUE(race["playerCarAtStart"]["torque"].is_number());
        if (!race["lost"].get<bool>()) won.insert({race["seed"].get<uint64_t>(), race["level"].get<int>()});
    }
    EXPECT_EQ(won, (std::set<std::pair<uint64_t, int>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));

    const std::string md = ReadText(dir / "out" / "report.md");
    EXPECT_NE(md.find("Levels per seed: 2; seeds 0–1 (2 seeds); garage policy upgrade"), std::string::npos) << md;
    EXPECT_NE(md.find("## Balance goals"), std::string::npos) << md;
    // Both levels have both seeds' races and none missing.
    EXPECT_NE(md.find("\n| 1 | 2 | 0 | "), std::string::npos) << md;
    EXPECT_NE(md.find("\n| 2 | 2 | 0 | "), std::string::npos) << md;
    EXPECT_EQ(md.find("## Problems"), std::string::npos) << md;

    const std::string png = ReadText(dir / "out" / "report.png");
    ASSERT_GT(png.size(), 1000u);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".log");
}

}  // namespace
