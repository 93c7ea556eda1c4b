#include "scenes/DriveTest.h"
#include "scenes/level/LevelLoader.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

namespace {

// Every bot drives every shipped level to the finish at the slowest and the fastest bot
// tuning, with nothing to put it back on the road.
class DriveThroughTest : public EngineTest, public testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(DriveThroughTest, EveryBotFinishes) {
    const auto [level, topSpeed] = GetParam();
    const DriveTest::Report report = DriveTest::Run(level, topSpeed);
    std::ostringstream printed;
    DriveTest::Print(report, printed);
    ASSERT_TRUE(report.error.empty()) << printed.str();
    ASSERT_FALSE(report.cars.empty());
    EXPECT_TRUE(report.AllFinished()) << printed.str();
    for (const DriveTest::Car& car : report.cars) EXPECT_LE(car.time, DriveTest::kTimeLimit) << car.model;
}

INSTANTIATE_TEST_SUITE_P(Levels, DriveThroughTest,
                         testing::Combine(testing::Range(1, LevelLoader::kLevelCount + 1), testing::Values(150.0f, 300.0f)),
                         [](const auto& p) {
                             return "Level" + std::to_string(std::get<0>(p.param)) + "At" +
                                    std::to_string(static_cast<int>(std::get<1>(p.param))) + "kmh";
                         });

}  // namespace
