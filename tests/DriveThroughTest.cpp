#include "app/drive-test/DriveTest.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "race/GameConstants.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/track/RouteSpeedPlan.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
                         testing::Combine(testing::Range(1, kLevelCount + 1), testing::Values(150.0f, 300.0f)),
                         [](const auto& p) {
                             return "Level" + std::to_string(std::get<0>(p.param)) + "At" +
                                    std::to_string(static_cast<int>(std::get<1>(p.param))) + "kmh";
                         });

// The game's own drive-test mode, as a developer runs it: the whole start-up (adverts, analytics,
// the interface they bring) around one level driven fast, so the run stays short.
TEST(DriveTestMode, TheBinaryDrivesTheFirstLevelToTheFinish) {
    const std::filesystem::path dir = UniqueTempDir("racer-drive-test");
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "output.txt";
    const std::string command = std::string(RACER_BINARY) + " --headless --drive-test 1 --drive-speed 300 --data-dir " +
                                (dir / "data").string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ostringstream output;
    output << std::ifstream(log).rdbuf();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status)) << output.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << output.str();
    EXPECT_NE(output.str().find("drive test, level 1:"), std::string::npos) << output.str();
    EXPECT_EQ(output.str().find("stuck"), std::string::npos) << output.str();
}

// A straight, a half circle of radius 40 m from 200 m to 200 + 40π m, and a straight back.
class RouteSpeedPlanTest : public EngineTest {
protected:
    static constexpr float kRadius = 40.0f;
    static constexpr float kGrip = 10.0f;
    static constexpr float kBraking = 5.0f;

    void SetUp() override {
        EngineTest::SetUp();
        std::vector<Vector3> points;
        for (float z = 0.0f; z < 200.0f; z += 5.0f) points.emplace_back(0.0f, 0.0f, z);
        for (float a = 0.0f; a < 180.0f; a += 7.5f) {
            const float r = a * Math::Deg2Rad;
            points.emplace_back(kRadius - kRadius * std::cos(r), 0.0f, 200.0f + kRadius * std::sin(r));
        }
        for (float z = 200.0f; z >= 0.0f; z -= 5.0f) points.emplace_back(2.0f * kRadius, 0.0f, z);
        circuit = SceneObject::Create("Route")->AddComponent<WaypointCircuit>();
        circuit->closed = false;
        circuit->SetPoints(points);
    }

    WaypointCircuit* circuit = nullptr;
};

TEST_F(RouteSpeedPlanTest, BendsAreTakenAtWhatTheGripHoldsAndBrakedForInTime) {
    const RouteSpeedPlan plan(*circuit, kGrip, kBraking);
    const float inBend = std::sqrt(kGrip * kRadius);
    EXPECT_NEAR(plan.SpeedAt(200.0f + kRadius * Math::PI * 0.5f), inBend, 0.05f * inBend);
    // 100 m before the bend a car may go no faster than it can slow from in 100 m.
    EXPECT_NEAR(plan.SpeedAt(100.0f), std::sqrt(inBend * inBend + 2.0f * kBraking * 100.0f), 0.05f * inBend);
    EXPECT_GT(plan.SpeedAt(0.0f), plan.SpeedAt(100.0f));
    // Nothing to brake for after the bend: the straight back is as fast as the car likes.
    EXPECT_GT(plan.SpeedAt(circuit->Length() - 10.0f), 1000.0f);
}

}  // namespace
