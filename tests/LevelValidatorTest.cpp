/*
 * Checks the level rules by breaking them one at a time. ValidLevel builds JSON that satisfies
 * them, a RuleCase spoils a fresh copy, and Problems sends the result as text through
 * LevelLoader::Parse and then ValidateLevel. The parameterised test looks for a problem that
 * starts with the expected field and wording. The valid level must stay free of problems, or a
 * case could match one that its own edit did not cause.
 */
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A straight 3 km road along +z, 12 m wide, that holds every rule: about 50 s of real time.
json ValidLevel() {
    json slots = json::array();
    for (int row = 0; row < 3; ++row) {
        // Slots are numbered row by row, at 2915, 2923 and 2931 m. Slot 4 is therefore the middle
        // of the second row and slot 8 the right end of the last; the cases below rely on these
        // indexes.
        for (const float offset : {-4.0f, 0.0f, 4.0f}) slots.push_back({{"at", 2915 + 8 * row}, {"offset", offset}});
    }
    // The positions depend on each other. The grid stands at 15 to 23 m, ahead of it come the
    // first respawn at 40 and the first checkpoint at 100, and the trap at 600 has a respawn
    // behind it at 500. The last checkpoint, 2890, comes before the finish at 2900, and the slots
    // start after it. Moving one value can break a rule about another.
    json level = json::parse(R"({
        "level": 1, "moneyForLevel": 100, "hasCoins": true, "hasHearts": true,
        "route": [[0, 0, 0], [0, 0, 1500], [0, 0, 3000]],
        "road": {"width": 12, "thickness": 1, "wallHeight": 1.2, "wallThickness": 0.5},
        "checkpoints": [100, 1000, 2000, 2890],
        "respawns": [40, 500, 1200],
        "finish": {"at": 2900, "moveTo": {"at": 2950, "offset": -10, "height": 7}, "lookAt": {"at": 2925}},
        "playerStart": {"at": 15},
        "botStarts": [{"at": 23, "offset": -4}, {"at": 23}, {"at": 23, "offset": 4}],
        "shopPoint": {"at": 24, "offset": 4.5, "height": 1.6, "yaw": -153},
        "traps": [{"kind": "hammer", "at": 600, "height": 6, "size": [3, 3, 3],
                   "secondsTillNextExecute": 3, "length": 4.5}],
        "coinRows": [{"from": 800, "count": 10, "spacing": 4, "offset": -3, "toOffset": 3}],
        "badstuff": [{"at": 1500, "offset": 3, "height": 0.75, "size": [1.5, 1.5, 1.5]}],
        "instantFail": [{"at": 1600, "offset": 13, "height": -5, "size": [8, 4, 30]}]
    })");
    level["finish"]["slots"] = slots;
    return level;
}

std::vector<std::string> Problems(const json& data) {
    const LevelLoadResult loaded = LevelLoader::Parse(data.dump(), "test.json");
    // A load failure becomes an ordinary problem, so the failing test prints the loader's error
    // and the null level is not dereferenced.
    if (!loaded.level) return {"does not load: " + loaded.error};
    return ValidateLevel(*loaded.level);
}

// Gives an empty string for no problems, so comparing with "" prints the whole list when a check
// fails.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

TEST(LevelValidator, AcceptsALevelThatHoldsEveryRule) { EXPECT_EQ(Joined(Problems(ValidLevel())), ""); }

struct RuleCase {
    std::string name;
    std::function<void(json&)> spoil;
    std::string problem;  // how the expected problem starts
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class LevelRulesBroken : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LevelRulesBroken, AreReportedUnderTheirField) {
    json data = ValidLevel();
    GetParam().spoil(data);
    const std::vector<std::string> problems = Problems(data);
    const std::string& expected = GetParam().problem;
    // One edit may break several rules, so the expected problem can stand anywhere in the list.
    // Calling rfind with position 0 tries only the start of the string, which makes it a prefix
    // test.
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.rfind(expected, 0) == 0; });
    EXPECT_TRUE(found) << "expected \"" << expected << "...\", found:\n" << Joined(problems);
}

void AddBot(json& d, float at, float offset) { d["botStarts"].push_back({{"at", at}, {"offset", offset}}); }

// A route through evenly spaced points, north along z and then, past `turnAt`, east along x.
json NorthThenEast(float turnAt, float spacing, float length, const std::function<float(float)>& height) {
    json route = json::array();
    for (float s = 0.0f; s <= length; s += spacing) {
        // With turnAt 1500, s = 1000 gives x 0, z 1000, and s = 1520 gives x 20, z 1500. A turnAt
        // beyond the length leaves the road straight.
        const float x = std::max(s - turnAt, 0.0f);
        route.push_back({x, height(s), std::min(s, turnAt)});
    }
    return route;
}

// A square loop whose return leg crosses the first straight at z = 500, `height` above it.
void LoopBackOver(json& d, float height) {
    // Measured along the straight legs, the return crosses x = 0 about 2500 m into the route: 1000
    // north, 500 east, 500 back and 500 west. The whole route is over 4 km, so the finish at 2900
    // m and its slots still lie on it.
    d["route"] = {{0, 0, 0}, {0, 0, 1000}, {500, 0, 1000}, {500, height, 500}, {-500, height, 500},
                  {-500, height, 1800}};
}

// Several expected figures follow from ValidLevel. The shop point at 200 m is 185 m from the
// player's start at 15. Moving slot 4 to offset 2 leaves it 2 m from slot 5, and the later index
// is the one reported. An obstacle 10 m wide on the 12 m road leaves 1 m at each side. The uneven
// route's short step covers 15 m along both x and z, which is about 21 m.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelRulesBroken,
    ::testing::Values(
        // Moved 400 m north, the road's last kilometre runs into the hill on the horizon there.
        RuleCase{"FinishViewInsideAHill", [](json& d) { d["route"] = {{0, 0, 400}, {0, 0, 1900}, {0, 0, 3400}}; },
                 "finish.moveTo: the view to finish.lookAt passes through scenery hill 0"},
        RuleCase{"RoadTooLongToWalk", [](json& d) { d["route"] = {{0, 0, 0}, {0, 0, 15000}, {0, 0, 30000}}; },
                 "route: 30000 m of road; at most 20000 m"},
        RuleCase{"RoadThroughAHill", [](json& d) { d["route"] = {{0, 0, 400}, {0, 0, 1900}, {0, 0, 3400}}; },
                 "route: point 1 runs through scenery hill 0"},
        RuleCase{"NoCheckpoints", [](json& d) { d["checkpoints"] = json::array(); },
                 "checkpoints: need at least 1 checkpoint, found 0"},
        RuleCase{"CheckpointPastTheEnd", [](json& d) { d["checkpoints"][3] = 3100; },
                 "checkpoints[3]: at 3100 m, beyond the end of the road at 3000 m"},
        RuleCase{"CheckpointsOutOfOrder", [](json& d) { d["checkpoints"][2] = 900; },
                 "checkpoints[2]: at 900 m, not after checkpoints[1] at 1000 m"},
        RuleCase{"CheckpointInTheGrid", [](json& d) { d["checkpoints"][0] = 20; }, "checkpoints[0]: at 20 m, not ahead"},
        RuleCase{"TwoBots", [](json& d) { d["botStarts"].erase(2); }, "botStarts: need 3 to 6 bots, found 2"},
        RuleCase{"SevenBots",
                 [](json& d) {
                     // Three more bots at 31 m and one at 39 m join the original three, which
                     // makes seven, one over the limit. The rows stay 8 m apart so that the new
                     // cars keep clear of the others.
                     for (const float offset : {-4.0f, 0.0f, 4.0f}) AddBot(d, 31, offset);
                     AddBot(d, 39, 0);
                 },
                 "botStarts: need 3 to 6 bots, found 7"},
        RuleCase{"SlotsForFewerThanEight",
                 [](json& d) {
                     // The higher index goes first, because erasing 7 first would leave no element
                     // 8. Seven slots are enough for the four cars, so only the minimum of eight
                     // is broken.
                     d["finish"]["slots"].erase(8);
                     d["finish"]["slots"].erase(7);
                 },
                 "finish.slots: need a slot for each of the 4 cars and at least 8, found 7"},
        RuleCase{"SlotOffTheRoad", [](json& d) { d["finish"]["slots"][8]["offset"] = 5.5; }, "finish.slots[8]: off the road"},
        RuleCase{"SlotBeforeTheLine", [](json& d) { d["finish"]["slots"][0]["at"] = 2880; },
                 "finish.slots[0]: at 2880 m, not past the finish line"},
        RuleCase{"SlotsOverlap", [](json& d) { d["finish"]["slots"][4]["offset"] = 2; },
                 "finish.slots[5]: overlaps finish.slots[4]"},
        RuleCase{"StartFacingBack", [](json& d) { d["playerStart"]["yaw"] = 180; }, "playerStart: turned 180°"},
        RuleCase{"StartInTheAir", [](json& d) { d["botStarts"][1]["height"] = 3; }, "botStarts[1]: 3.0 m above"},
        RuleCase{"StartOffTheRoad", [](json& d) { d["botStarts"][2]["offset"] = 6; }, "botStarts[2]: off the road"},
        RuleCase{"StartsOverlap", [](json& d) { d["botStarts"][1]["at"] = 18; }, "botStarts[1]: overlaps playerStart"},
        RuleCase{"ShopCameraFarAway", [](json& d) { d["shopPoint"]["at"] = 200; }, "shopPoint: 185 m from"},
        RuleCase{"CoinOffTheRoad", [](json& d) { d["coinRows"][0]["toOffset"] = 7; }, "coinRows[0], coin 8: off the road"},
        RuleCase{"CoinsWithoutHasCoins", [](json& d) { d["hasCoins"] = false; }, "coinRows: coins on a level"},
        RuleCase{"HasCoinsWithoutCoins", [](json& d) { d.erase("coinRows"); }, "hasCoins: true, but"},
        RuleCase{"TrapOffTheRoad", [](json& d) { d["traps"][0]["offset"] = 6.5; }, "traps[0]: off the road"},
        RuleCase{"TrapBeforeAnyRespawn", [](json& d) { d["respawns"] = {700, 1200}; },
                 "traps[0]: at 600 m, before the first respawn volume"},
        RuleCase{"RespawnUnderATrap", [](json& d) { d["respawns"][1] = 603; }, "respawns[1]: at 603 m, within reach of traps[0]"},
        RuleCase{"RespawnBehindTheGrid", [](json& d) { d["respawns"][0] = 20; }, "respawns[0]: at 20 m, not ahead"},
        RuleCase{"TrapInTheGrid", [](json& d) { d["traps"][0]["at"] = 18; }, "playerStart: within reach of the trap"},
        RuleCase{"DriftingHammer", [](json& d) { d["traps"][0]["secondsTillNextExecute"] = 1.5; },
                 "traps[0].secondsTillNextExecute: 1.5 s lets the hammer drift"},
        RuleCase{"ObstaclesWithoutHearts",
                 [](json& d) {
                     d["hasHearts"] = false;
                     d.erase("instantFail");
                 },
                 "badstuff: obstacles on a level whose hasHearts is false"},
        RuleCase{"ObstacleBlocksTheRoad", [](json& d) { d["badstuff"][0] = {{"at", 1500}, {"size", {10, 1, 1}}}; },
                 "badstuff[0]: at 1500 m leaves no gap"},
        RuleCase{"ObstacleOnTheCentreLine", [](json& d) { d["badstuff"][0]["offset"] = 1.5; },
                 "badstuff[0]: at 1500 m stands on the centre line"},
        RuleCase{"InstantFailOnTheRoad",
                 [](json& d) {
                     // The valid volume lies 13 m out and 5 m down. It has to move both sideways,
                     // towards a road whose edge is 6 m from the centre line, and up to the road's
                     // height.
                     d["instantFail"][0]["offset"] = 8;
                     d["instantFail"][0]["height"] = 0;
                 },
                 "instantFail[0]: covers the road at"},
        RuleCase{"OpenEdgeBeforeFirstCheckpoint",
                 [](json& d) { d["road"]["openEdges"] = {{{"from", 50}, {"to", 300}}}; },
                 "road.openEdges[0]: opens at 50 m, before the first checkpoint"},
        RuleCase{"TightBend",
                 [](json& d) { d["route"] = NorthThenEast(1500, 20, 3000, [](float) { return 0.0f; }); },
                 "route: a bend of radius"},
        RuleCase{"SteepClimb",
                 [](json& d) {
                     // The turn at 4000 m is never reached on 3000 m of road. Height jumps from 0
                     // at the 1000 m point to 30 at the next, a rise of 30 m in 100.
                     d["route"] = NorthThenEast(4000, 100, 3000, [](float s) { return s > 1000 ? 30.0f : 0.0f; });
                 },
                 "route: a grade of"},
        RuleCase{"UnevenSpacing", [](json& d) { d["route"] = {{0, 0, 0}, {0, 0, 1500}, {15, 0, 1515}, {1500, 0, 1515}}; },
                 "route[2]: 21 m from route[1], which is 1500 m from route[0]"},
        RuleCase{"ClimbTooFarBetweenCheckpoints",
                 [](json& d) { d["route"] = {{0, 0, 0}, {0, 0, 1100}, {0, 45, 1700}, {0, 45, 3000}}; },
                 "checkpoints[2]: the road at"},
        RuleCase{"CrossesItselfLevel", [](json& d) { LoopBackOver(d, 3.0f); }, "route: passes"},
        RuleCase{"OpenEdgeOverTheRoadBelow",
                 [](json& d) {
                     LoopBackOver(d, 12.0f);
                     // This stretch contains the crossing at about 2500 m. The 12 m clearance is
                     // enough for the crossing itself, so the open edge is what breaks a rule.
                     d["road"]["openEdges"] = {{{"from", 2400}, {"to", 2700}}};
                 },
                 "road.openEdges[0]: a car falling off here lands on the road"},
        RuleCase{"TooShort",
                 [](json& d) {
                     d["route"] = {{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}};
                     // The road keeps its length; the race is shortened by moving the finish 1900
                     // m nearer. The slots, moveTo and lookAt move by the same amount, so the
                     // first slot goes from 2915 to 1015 m, still 15 m past the line.
                     d["finish"]["at"] = 1000;
                     d["checkpoints"] = {100, 900};
                     d.erase("instantFail");
                     d["badstuff"][0]["at"] = 900;
                     for (json& slot : d["finish"]["slots"]) slot["at"] = slot["at"].get<float>() - 1900;
                     d["finish"]["moveTo"]["at"] = 1050;
                     d["finish"]["lookAt"]["at"] = 1025;
                 },
                 "route: the starting car needs about"}));

TEST(LevelValidator, ABridgeWithClearanceIsNoCrossing) {
    json data = ValidLevel();
    // The same loop that is reported at 3 m must pass at 12 m with no other problem.
    LoopBackOver(data, 12.0f);
    EXPECT_EQ(Joined(Problems(data)), "");
}

}  // namespace
