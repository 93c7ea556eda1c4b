/*
 * Checks the two ways a race report is written out, as JSON and as a text table, against one
 * report built by hand. That report holds a lost race followed by a won one on the same scene, so
 * cars that never finished are covered beside those that did.
 */
#include "app/autoplay/AutoplayReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {
// Cars are listed in the order they placed, and no place is stored: the player's car sits second
// in both lists, which is why both races expect place 2.
AutoplayReport TwoRaces() {
    AutoplayReport report;
    AutoplayReport::Level lost;
    lost.scene = 3;
    lost.lost = true;
    lost.cars = {{.name = "bot0", .distance = 900.0f, .checkpoint = 4},
                 {.name = "sport_1", .player = true, .distance = 400.0f, .checkpoint = 2}};
    lost.player.heartsLost = 3;
    AutoplayReport::Level won;
    won.scene = 3;
    won.routeLength = 1200.0f;
    won.cars = {{.name = "bot0", .finished = true, .time = 60.5f, .distance = 1200.0f},
                {.name = "sport_1", .player = true, .finished = true, .time = 61.0f, .distance = 1200.0f},
                {.name = "bot1", .distance = 1100.0f}};
    won.player = {.coins = 12, .respawns = 1, .heartsLost = 0, .nitro = 1, .rocket = 0, .shield = 1};
    report.levels = {lost, won};
    return report;
}
}  // namespace

TEST(AutoplayResultsJson, OneObjectPerRaceWithEveryCarAndThePlayersFigures) {
    const nlohmann::json races = nlohmann::json::parse(AutoplayReport::ResultsJson(TwoRaces(), 7));
    ASSERT_TRUE(races.is_array());
    ASSERT_EQ(races.size(), 2u);

    const nlohmann::json& lost = races[0];
    EXPECT_EQ(lost["level"], 3);
    EXPECT_EQ(lost["seed"], 7);
    EXPECT_TRUE(lost["lost"]);
    // An unfinished car has no time, so the JSON must hold null instead of a number that could
    // pass for a result.
    EXPECT_TRUE(lost["cars"][1]["time"].is_null());
    EXPECT_EQ(lost["player"]["place"], 2);
    EXPECT_FALSE(lost["player"]["finished"]);
    EXPECT_EQ(lost["player"]["heartsLost"], 3);

    const nlohmann::json& won = races[1];
    ASSERT_EQ(won["cars"].size(), 3u);
    // A car still on the road is placed too: bot1 at index 2 gets place 3.
    EXPECT_EQ(won["cars"][2]["place"], 3);
    EXPECT_FALSE(won["cars"][2]["finished"]);
    EXPECT_FLOAT_EQ(won["cars"][2]["distance"].get<float>(), 1100.0f);
    const nlohmann::json& player = won["player"];
    EXPECT_EQ(player["place"], 2);
    EXPECT_FLOAT_EQ(player["time"].get<float>(), 61.0f);
    EXPECT_EQ(player["coins"], 12);
    EXPECT_EQ(player["respawns"], 1);
    EXPECT_EQ(player["powerUps"], (nlohmann::json{{"nitro", 1}, {"rocket", 0}, {"shield", 1}}));
}

TEST(AutoplayResultsJson, TableShowsThePlayersFiguresOnItsRow) {
    std::ostringstream out;
    AutoplayReport::Print(TwoRaces(), out);
    const std::string table = out.str();
    // The won race comes last in the report, so searching from the end lands on its row and not on
    // the lost race's.
    const size_t row = table.rfind("sport_1 (you)");
    ASSERT_NE(row, std::string::npos);
    const std::string line = table.substr(row, table.find('\n', row) - row);
    EXPECT_NE(line.find("61.00 s"), std::string::npos) << line;
    // The spaces around the number keep it from matching inside a longer one such as 1200.
    EXPECT_NE(line.find("   12 "), std::string::npos) << line;
    EXPECT_NE(line.find("1/0/1"), std::string::npos) << line;
}
