/*
 * Covers the level data from curve to shipped file: RouteSpline's geometry, the parsing of level
 * JSON into world poses, the refusal of faulty levels, and the data the game ships with. Most
 * loader tests start from SmallLevel, a valid level on a straight road, change some fields and
 * parse the result, so a failure points at the change. Parse and LoadUnchecked stop at well-formed
 * data, while Load also applies the race checks; a loaded level is read only after its optional is
 * known to be set. The last tests read the real level files and need them to be in place.
 */
#include "app/data-check/ShippedDataCheck.h"
#include "platform/storage/File.h"
#include "race/GameConstants.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelValidator.h"
#include "scenes/level/RaceTimeEstimate.h"
#include "scenes/level/RouteSpline.h"

#include "support/EngineTest.h"
#include "support/TempDir.h"

#include "platform/vehicle/WaypointCircuit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Compares each axis on its own, so the tolerance is per component and not a distance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Points on a quarter circle around (radius, 0, 0), from the origin, heading along +z, to (radius,
// 0, radius). Dividing by points - 1 puts the last one exactly at 90 degrees, so at least two
// points are needed; 7 points lie 15 degrees apart.
std::vector<Vector3> QuarterCircle(float radius, int points) {
    std::vector<Vector3> circle;
    for (int i = 0; i < points; ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(points - 1) * Math::PI * 0.5f;
        circle.emplace_back(radius - radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    return circle;
}

TEST(RouteSpline, PassesThroughEveryControlPointAtItsDistance) {
    // Spacing, height and direction all vary, so agreement cannot come from evenly spaced points.
    const RouteSpline route({{0, 0, 0}, {0, 2, 30}, {25, 4, 50}, {27, 4, 90}, {-10, 0, 140}});
    ASSERT_FALSE(route.empty());
    for (std::size_t i = 0; i < route.points().size(); ++i) {
        ExpectNear(route.PointAt(route.DistanceAtPoint(i)), route.points()[i], 1e-2f);
    }
    EXPECT_FLOAT_EQ(route.DistanceAtPoint(0), 0.0f);
    EXPECT_FLOAT_EQ(route.DistanceAtPoint(4), route.length());
}

TEST(RouteSpline, MeasuresByArcLength) {
    // The segments are 40 m and 60 m long, so a spline that gave each the same share of the
    // distance would miss 70 m along; measured by length, 70 is half way through the second
    // segment.
    const RouteSpline straight({{0, 0, 0}, {0, 0, 40}, {0, 0, 100}});
    EXPECT_NEAR(straight.length(), 100.0f, 1e-2f);
    ExpectNear(straight.PointAt(70.0f), {0, 0, 70}, 1e-2f);
    // Distances before the start or past the end are held at the end points instead of running on.
    ExpectNear(straight.PointAt(-5.0f), {0, 0, 0}, 1e-4f);
    ExpectNear(straight.PointAt(500.0f), {0, 0, 100}, 1e-4f);

    const float radius = 50.0f;
    const RouteSpline bend(QuarterCircle(radius, 7));
    // A quarter of the circumference, 50 * pi / 2, or about 78.5 m. The tolerance is there because
    // a curve through 7 points only comes close to a true circle.
    EXPECT_NEAR(bend.length(), radius * Math::PI * 0.5f, 0.3f);
    for (const float d : {10.0f, 40.0f, 70.0f}) {
        // A point on the bend lies one radius from the centre, whatever its distance along the
        // route.
        EXPECT_NEAR(Vector3::Distance(bend.PointAt(d), {radius, 0, 0}), radius, 0.15f) << d;
    }
    // Away from the mirrored ends, which straighten the first and last segments' tangents.
    for (const float d : {25.0f, 40.0f, 55.0f}) EXPECT_NEAR(bend.BendRadiusAt(d), radius, 2.0f) << d;
    // A straight road has no finite bend radius, so callers must be ready for infinity.
    EXPECT_TRUE(std::isinf(straight.BendRadiusAt(50.0f)));
}

TEST(RouteSpline, FrameKeepsRightLevelAndUpOffTheRoad) {
    const RouteSpline climb({{0, 0, 0}, {0, 10, 100}});
    const RouteFrame frame = climb.FrameAt(50.0f);
    ExpectNear(frame.forward, Vector3(0, 10, 100).normalized(), 1e-3f);
    // The road climbs 10 m in 100 m along +z, yet right stays exactly level; only forward and up
    // tilt.
    ExpectNear(frame.right, {1, 0, 0}, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(frame.up, frame.forward), 0.0f, 1e-4f);
    // For this slope up.y is 100 / sqrt(10100), about 0.995.
    EXPECT_GT(frame.up.y, 0.99f);
    EXPECT_LT(frame.up.z, 0.0f);  // leans back against the climb
}

TEST(RouteSpline, NeedsTwoDistinctConsecutivePoints) {
    EXPECT_TRUE(RouteSpline(std::vector<Vector3>{}).empty());
    EXPECT_TRUE(RouteSpline({{1, 2, 3}}).empty());
    // One repeated neighbour empties the whole route; the point is not skipped. Callers must test
    // empty() before relying on the curve.
    EXPECT_TRUE(RouteSpline({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}}).empty());
    EXPECT_EQ(RouteSpline({{1, 2, 3}}).length(), 0.0f);
}

// The bots drive the circuit drawn through the same points; the two must agree on where the
// road is, or traps, coins and slots stand where the bots do not drive.
class RouteAndCircuit : public EngineTest {};

TEST_F(RouteAndCircuit, AgreeAlongAShippedRoute) {
    // Takes the last shipped level. Load also runs the race checks, so a failure here may come
    // from the data and not from the curves.
    const LevelLoadResult result = LevelLoader::Load(LevelLoader::PathOf(kLevelCount));
    ASSERT_TRUE(result.level) << result.error;
    const RouteSpline& route = result.level->route;
    WaypointCircuit* circuit = SceneObject::Create("Route")->AddComponent<WaypointCircuit>();
    // The road has a start and an end. A closed circuit would add a stretch from the last point
    // back to the first and be longer than the route.
    circuit->closed = false;
    circuit->SetPoints(route.points());

    EXPECT_NEAR(circuit->Length(), route.length(), 0.5f);
    // Compares places at equal distances along both curves, which also catches a drift in how they
    // measure length, not just in their shape.
    for (float d = 0.0f; d < route.length(); d += 97.0f) {
        EXPECT_LT(Vector3::Distance(circuit->GetRoutePosition(d), route.PointAt(d)), 0.25f) << d;
    }
}

// The smallest level the loader accepts: a straight road along +x, 100 m long.
json SmallLevel() {
    return json::parse(R"({
        "level": 3, "moneyForLevel": 150, "hasCoins": true, "hasHearts": false,
        "route": [[0, 0, 0], [50, 0, 0], [100, 0, 0]],
        "road": {"width": 12, "thickness": 1, "wallHeight": 1.2, "wallThickness": 0.5},
        "checkpoints": [60],
        "respawns": [30],
        "finish": {"at": 80, "slots": [{"at": 90}], "moveTo": {"at": 95, "offset": -10, "height": 6},
                   "lookAt": {"at": 90}},
        "playerStart": {"at": 10, "offset": 3},
        "botStarts": [{"at": 20, "yaw": 90}],
        "shopPoint": {"at": 15, "offset": 4, "height": 1.5},
        "traps": [{"kind": "sliding", "at": 50, "size": [4, 2, 2], "length": 3}],
        "coinRows": [{"from": 40, "count": 3, "spacing": 5, "offset": -2, "toOffset": 2}],
        "arrowRows": [{"from": 70, "count": 2, "offset": 6, "pointing": "left",
                       "normal": [1, 1, 1, 1], "hilighted": [1, 0.5, 0, 1]}]
    })");
}

// Goes through text, so the loader sees what it would read from a file. The name is only a label
// that ends up in source and in front of error messages; no such file is opened.
LevelLoadResult ParseLevel(const json& level) { return LevelLoader::Parse(level.dump(), "levels/test.json"); }

TEST(LevelLoader, ResolvesRoutePlacesToWorldPoses) {
    const LevelLoadResult result = ParseLevel(SmallLevel());
    ASSERT_TRUE(result.level) << result.error;
    const LevelData& level = *result.level;
    EXPECT_EQ(level.source, "levels/test.json");
    EXPECT_EQ(level.level, 3);
    EXPECT_EQ(level.moneyForLevel, 150);
    EXPECT_NEAR(level.route.length(), 100.0f, 1e-2f);

    // Driving along +x, the road's right is -z.
    ExpectNear(level.playerStart.position, {10, 0, -3}, 1e-3f);
    // A place without a yaw faces along the road, here +x.
    ExpectNear(level.playerStart.rotation * Vector3::forward, {1, 0, 0}, 1e-4f);
    // Yaw is added to the road's direction: 90 degrees to the right of +x is -z.
    ExpectNear(level.botStarts[0].rotation * Vector3::forward, {0, 0, -1}, 1e-4f);  // turned right
    ExpectNear(level.shopPoint.position, {15, 1.5f, -4}, 1e-3f);
    // A negative offset is to the left of the road. With right at -z, -10 gives z = 10, and the
    // height gives y = 6.
    ExpectNear(level.finish.moveTo.position, {95, 6, 10}, 1e-3f);
    ExpectNear(level.checkpoints[0].position, {60, 0, 0}, 1e-3f);

    ASSERT_EQ(level.coins.size(), 3u);
    // The offset runs evenly from -2 to 2 over three coins, -2, 0 and 2, which is z = 2, 0 and -2;
    // the spacing of 5 gives x = 40, 45 and 50. The row names no height, so y = 1 is the default.
    ExpectNear(level.coins[0].position, {40, 1, 2}, 1e-3f);
    ExpectNear(level.coins[1].position, {45, 1, 0}, 1e-3f);
    ExpectNear(level.coins[2].position, {50, 1, -2}, 1e-3f);
    ASSERT_EQ(level.arrowRows[0].arrows.size(), 2u);
    // This row gives no spacing, so the second arrow stands at the default step of 4 m: 70 + 4 =
    // 74.
    ExpectNear(level.arrowRows[0].arrows[1].position, {74, 1, -6}, 1e-3f);
    EXPECT_EQ(level.arrowRows[0].pointing, RoadSide::Left);
}

TEST(LevelLoader, TrapsTakeTheirComponentDefaults) {
    json data = SmallLevel();
    data["traps"] = json::parse(R"([
        {"kind": "sliding", "at": 50, "size": [4, 2, 2], "length": 3},
        {"kind": "rotating", "at": 50, "size": [8, 1, 1]},
        {"kind": "rotating", "at": 50, "size": [8, 1, 1], "type": 21, "rotationVector": "y", "rotatingAngle": 0.25},
        {"kind": "hammer", "at": 50, "height": 6, "size": [3, 3, 3], "secondsTillNextExecute": 3, "length": 4.5},
        {"kind": "barrier", "at": 50, "size": [5, 1, 1], "secondsTillNextExecute": 1.5, "type": "linear"}
    ])");
    // Removes the easing that the text above gives the barrier, so the barrier has to load without
    // one as well.
    data["traps"][4].erase("type");
    const LevelLoadResult result = ParseLevel(data);
    ASSERT_TRUE(result.level) << result.error;
    const std::vector<TrapData>& traps = result.level->traps;

    EXPECT_EQ(traps[0].kind, TrapData::Kind::Sliding);
    // The first sliding trap names neither a wait nor an easing, so both of these are defaults.
    EXPECT_EQ(traps[0].secondsTillNextExecute, 3.0f);
    EXPECT_EQ(traps[0].type, EaseType::easeInQuad);
    // The first rotating trap gives only its place and size; time, axis and angle are filled in.
    EXPECT_EQ(traps[1].rotateTime, 3.0f);
    EXPECT_EQ(traps[1].rotationVector, TrapData::RotationVector::x);
    EXPECT_EQ(traps[1].rotatingAngle, 1.0f);
    // The file says 21: an easing can be given by number as well as by name.
    EXPECT_EQ(traps[2].type, EaseType::linear);
    EXPECT_EQ(traps[2].rotationVector, TrapData::RotationVector::y);
    EXPECT_EQ(traps[2].rotatingAngle, 0.25f);
    EXPECT_EQ(traps[3].length, 4.5f);
    // The height goes straight into y, so the hammer hangs 6 m above the road.
    ExpectNear(traps[3].place.position, {50, 6, 0}, 1e-3f);
    EXPECT_EQ(traps[4].kind, TrapData::Kind::Barrier);
    EXPECT_EQ(traps[4].secondsTillNextExecute, 1.5f);
}

struct LoadFault {
    std::string name;
    // Edits a valid SmallLevel in place. It should break one thing only, because the test compares
    // the complete error text.
    std::function<void(json&)> spoil;
    std::string error;  // after "levels/test.json: "
};

void PrintTo(const LoadFault& fault, std::ostream* os) { *os << fault.name; }

class LevelLoaderFaults : public ::testing::TestWithParam<LoadFault> {};

// Matches the whole message, so rewording an error in the loader means changing the table below as
// well.
TEST_P(LevelLoaderFaults, NameTheFieldAndWhatWasExpected) {
    json data = SmallLevel();
    GetParam().spoil(data);
    const LevelLoadResult result = ParseLevel(data);
    EXPECT_FALSE(result.level);
    EXPECT_EQ(result.error, "levels/test.json: " + GetParam().error);
}

// Field paths follow the JSON, with list indices counted from 0, as in road.openEdges[0].side.
// Some limits depend on other fields: an open edge from 60 cannot end at 40, so the message asks
// for at least 60. The overlong route goes 900 km out and 900 km back, and is refused for the
// 1800000 m between its points even though it ends where it began. Unknown fields are errors too,
// which catches misspellings and fields that belong to another kind of trap.
INSTANTIATE_TEST_SUITE_P(
    Fields, LevelLoaderFaults,
    ::testing::Values(
        LoadFault{"TopLevelNotAnObject", [](json& d) { d = json::array(); }, "expected a JSON object at the top"},
        LoadFault{"MissingRoute", [](json& d) { d.erase("route"); }, "route: missing, expected a list"},
        LoadFault{"OnePointRoute", [](json& d) { d["route"] = {{0, 0, 0}}; }, "route: need at least 2 points, found 1"},
        LoadFault{"RepeatedPoint", [](json& d) { d["route"][1] = d["route"][0]; },
                  "route[1]: the same point as the one before; expected distinct consecutive points"},
        // Refused before the curve is sampled: that alone would take all memory.
        LoadFault{"ThousandsOfKilometres", [](json& d) { d["route"] = {{0, 0, 0}, {0, 0, 900000}, {0, 0, 0}}; },
                  "route: its points span 1800000 m; a road is at most 20000 m"},
        LoadFault{"PointNotXyz", [](json& d) { d["route"][2] = {1, 2}; }, "route[2]: expected [x, y, z] in metres"},
        LoadFault{"WidthAsText", [](json& d) { d["road"]["width"] = "wide"; },
                  "road.width: expected a number from 4 to 40"},
        LoadFault{"UnknownTrapKind", [](json& d) { d["traps"][0]["kind"] = "saw"; },
                  "traps[0].kind: expected one of barrier, hammer, sliding, rotating"},
        LoadFault{"MisspeltTrapField", [](json& d) { d["traps"][0]["lenght"] = 3; }, "traps[0].lenght: unknown field"},
        LoadFault{"FieldOfAnotherKind", [](json& d) { d["traps"][0]["rotateTime"] = 2; },
                  "traps[0].rotateTime: unknown field"},
        LoadFault{"MissingHammerDrop",
                  [](json& d) {
                      // Replaces the whole trap, so no field of the sliding one is left over and
                      // the missing length is the only fault.
                      d["traps"][0] = {{"kind", "hammer"}, {"at", 50}, {"size", {3, 3, 3}}, {"secondsTillNextExecute", 3}};
                  },
                  "traps[0].length: missing, expected a number from 0 to 50"},
        LoadFault{"UnknownEasing", [](json& d) { d["traps"][0]["type"] = "wobbly"; },
                  "traps[0].type: expected an easing name such as easeInOutQuad, or its number 0 to 32"},
        LoadFault{"FlatTrap", [](json& d) { d["traps"][0]["size"] = {4, 0, 2}; },
                  "traps[0].size: expected [x, y, z] all above 0"},
        LoadFault{"NegativeDistance", [](json& d) { d["botStarts"][0]["at"] = -4; },
                  "botStarts[0].at: expected a number of at least 0"},
        LoadFault{"NoCoinsInRow", [](json& d) { d["coinRows"][0]["count"] = 0; },
                  "coinRows[0].count: expected a whole number from 1 to 500"},
        LoadFault{"ColourOutOfRange", [](json& d) { d["arrowRows"][0]["normal"] = {2, 1, 1, 1}; },
                  "arrowRows[0].normal: expected [r, g, b, a] with each from 0 to 1"},
        LoadFault{"OpenEdgeSide",
                  [](json& d) { d["road"]["openEdges"] = {{{"from", 40}, {"to", 60}, {"side", "middle"}}}; },
                  "road.openEdges[0].side: expected one of left, right, both"},
        LoadFault{"OpenEdgeBackwards", [](json& d) { d["road"]["openEdges"] = {{{"from", 60}, {"to", 40}}}; },
                  "road.openEdges[0].to: expected a number of at least 60"},
        LoadFault{"CheckpointsNotAList", [](json& d) { d["checkpoints"] = 60; }, "checkpoints: expected a list"},
        LoadFault{"LevelOutOfRange", [](json& d) { d["level"] = 16; }, "level: expected a whole number from 1 to 15"},
        LoadFault{"HeartsAsNumber", [](json& d) { d["hasHearts"] = 1; }, "hasHearts: expected true or false"},
        LoadFault{"MisspeltTopField", [](json& d) { d["hasCoin"] = true; }, "hasCoin: unknown field"}));

TEST(LevelLoader, ReportsUnreadableFilesByPath) {
    EXPECT_EQ(LevelLoader::Load("/nonexistent/level_07.json").error, "/nonexistent/level_07.json: missing");
    // The text breaks off after a comma, so it fails in the JSON parser before a field is looked
    // at.
    const LevelLoadResult broken = LevelLoader::Parse("{\"level\": 3,", "levels/broken.json");
    EXPECT_FALSE(broken.level);
    // rfind with position 0 tests for a prefix. The rest of the message is left open, since it
    // describes the syntax error.
    EXPECT_EQ(broken.error.rfind("levels/broken.json: invalid JSON: ", 0), 0u) << broken.error;
}

TEST(LevelLoader, ReportsFilesThatAreNoFilesAsSuch) {
    const std::filesystem::path folder = UniqueTempDir("racer-level-folder");
    // Creates a folder where a level file is expected. The path exists, so the error must differ
    // from the one for a missing file.
    std::filesystem::create_directories(folder / "level_03.json");
    EXPECT_EQ(LevelLoader::Load((folder / "level_03.json").string()).error,
              (folder / "level_03.json").string() + ": cannot be read: a folder, not a file");
    std::filesystem::remove_all(folder);
}

// The loader refuses what the checks reject, which would otherwise load and never finish.
TEST(LevelLoader, RefusesALevelTheChecksReject) {
    // Starts from a real level that passes the checks, so a refusal is due to the one change made
    // to it.
    const std::string shipped = *File::ReadAllText(LevelLoader::PathOf(1));
    struct Case {
        std::function<void(json&)> spoil;
        const char* field;
    };
    // The field is the start of the message after the path. Moving the finish to 0 leaves the
    // checkpoints behind it, so a checkpoint is named; for the route cut to two points no
    // particular field is demanded.
    const Case cases[] = {
        {[](json& d) { d["finish"]["at"] = 0; }, ": checkpoints["},
        {[](json& d) { d["route"] = {d["route"][0], d["route"][1]}; }, ": "},
        {[](json& d) { d["botStarts"] = json::array(); }, ": botStarts: "},
        {[](json& d) { d["finish"]["slots"] = json::array(); }, ": finish.slots: "},
        {[](json& d) { d["respawns"] = json::array(); }, ": respawns: "},
    };
    const std::filesystem::path folder = UniqueTempDir("racer-level-refused");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "level_01.json").string();
    for (const Case& c : cases) {
        json level = json::parse(shipped);
        c.spoil(level);
        ASSERT_TRUE(File::WriteAllText(path, level.dump()));
        // Loading without the checks has to succeed first. That shows the refusal below comes from
        // the race checks and not from the parser.
        ASSERT_TRUE(LevelLoader::LoadUnchecked(path).level) << "well formed";
        const LevelLoadResult loaded = LevelLoader::Load(path);
        EXPECT_FALSE(loaded.level);
        EXPECT_EQ(loaded.error.rfind(path + c.field, 0), 0u) << loaded.error;
    }
    std::filesystem::remove_all(folder);
}

TEST(ShippedLevels, AllLoadAndHoldWhatTheRaceReliesOn) {
    std::ostringstream out;
    // The result is 0 when nothing is wrong. The exact comparison below also fails on an extra
    // line of output.
    EXPECT_EQ(ValidateAllLevels(out), 0);
    EXPECT_EQ(out.str(), "all 15 levels valid\n");
}

TEST(ShippedData, TheCataloguesAndTheConfigurationAreCheckedWithTheLevels) {
    std::ostringstream out;
    EXPECT_EQ(CheckShippedData(out), 0);
    // Searches for parts of the output because the level, car and configuration checks all write
    // to the same stream. The car counts are fixed here, so adding a car to the catalogue means
    // updating this line.
    EXPECT_NE(out.str().find("all 15 levels valid"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("cars.json: valid, 10 cars and 8 reward cars"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("config.json: valid"), std::string::npos) << out.str();
}

TEST(ShippedLevels, GrowInLengthTrapsAndShareHeartsAndCoins) {
    int hearts = 0;
    int coins = 0;
    // Length in time: the later levels twist more, so the last is shorter in metres than the first.
    float firstSeconds = 0.0f;
    // Runs from 1 upwards, so firstSeconds is set before the last level is compared with it. Only
    // these two are compared; a level in between may be shorter than the one before it.
    for (int number = 1; number <= kLevelCount; ++number) {
        const LevelLoadResult result = LevelLoader::Load(LevelLoader::PathOf(number));
        ASSERT_TRUE(result.level) << result.error;
        // A bool adds 0 or 1, so these count the levels that have the feature.
        hearts += result.level->hasHearts;
        coins += result.level->hasCoins;
        const LevelData& level = *result.level;
        // Measured from the player's start to the finish line, not over the whole route, since
        // road before and behind them is not raced.
        const float seconds = RaceTimeEstimate::RealSeconds(level.route, level.playerStart.at, level.finish.line.at);
        if (number == 1) {
            firstSeconds = seconds;
            EXPECT_TRUE(result.level->traps.empty());
        }
        if (number == kLevelCount) {
            EXPECT_GT(seconds, firstSeconds);
            EXPECT_GE(result.level->traps.size(), 10u);
        }
    }
    // Exact totals over the 15 levels: switching hearts or coins on or off in a single level file
    // changes them.
    EXPECT_EQ(hearts, 5);
    EXPECT_EQ(coins, 8);
}

}  // namespace
