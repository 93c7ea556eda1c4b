#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct ArgsCase {
    std::vector<const char*> args;
    std::optional<int> exitCode;
};

class LaunchOptionsParse : public ::testing::TestWithParam<ArgsCase> {};

std::optional<int> Parse(std::vector<const char*> args, LaunchOptions& options) {
    args.insert(args.begin(), "racer");
    return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), options);
}
}  // namespace

TEST_P(LaunchOptionsParse, ExitCodeForArguments) {
    LaunchOptions options;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto code = Parse(GetParam().args, options);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsParse,
    ::testing::Values(ArgsCase{{"--headless"}, std::nullopt}, ArgsCase{{"--help"}, 0}, ArgsCase{{"--bogus"}, 2},
                      ArgsCase{{"--platform", "ios"}, 2}, ArgsCase{{"--frame-time", "0"}, 2},
                      ArgsCase{{"--frames", "-3"}, 2}, ArgsCase{{"--scene", "x"}, 2},
                      ArgsCase{{"--log-level", "loud"}, 2}, ArgsCase{{"--platform", "android", "--seed", "9"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--autoplay-until", "place-screen"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--autoplay-until", "shop"}, 2},
                      ArgsCase{{"--headless", "--autoplay-until", "garage"}, 2},
                      ArgsCase{{"--campaign", "2", "--seeds", "0-1", "--jobs", "2", "--report", "/tmp/r"}, std::nullopt},
                      ArgsCase{{"--campaign", "2"}, 2}, ArgsCase{{"--campaign", "2", "--seeds", "3-1", "--report", "r"}, 2},
                      ArgsCase{{"--campaign", "2", "--seeds", "0-", "--report", "r"}, 2},
                      ArgsCase{{"--campaign", "2", "--seeds", "0-99999", "--report", "r"}, 2},
                      ArgsCase{{"--campaign", "2", "--report", "r", "--garage-policy", "all"}, 2},
                      ArgsCase{{"--campaign", "2", "--report", "r", "--autoplay"}, 2},
                      ArgsCase{{"--seeds", "0-1"}, 2}, ArgsCase{{"--report", "r"}, 2},
                      ArgsCase{{"--headless", "--garage-policy", "buy"}, 2}));

TEST(LaunchOptionsValues, AreRead) {
    LaunchOptions options;
    ASSERT_FALSE(Parse({"--headless", "--data-dir", "/tmp/x", "--scene", "3", "--frames", "12", "--seconds", "1.5",
                        "--frame-time", "0.02", "--seed", "42", "--platform", "android", "--log-level", "warn"},
                       options));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.scene, 3);
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.seconds, 1.5);
    EXPECT_DOUBLE_EQ(options.frameTime, 0.02);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.platform, "android");
    EXPECT_EQ(options.logLevel, "warn");
}

TEST(LaunchOptionsValues, CampaignIsRead) {
    LaunchOptions options;
    ASSERT_FALSE(Parse({"--campaign", "20", "--seeds", "4-35", "--jobs", "8", "--garage-policy", "none", "--report",
                        "out"},
                       options));
    EXPECT_EQ(options.campaign, 20);
    EXPECT_EQ(options.firstSeed, 4u);
    EXPECT_EQ(options.lastSeed, 35u);
    EXPECT_EQ(options.jobs, 8);
    EXPECT_EQ(options.garagePolicy, "none");
    EXPECT_EQ(options.reportDir, "out");
    ASSERT_FALSE(Parse({"--campaign", "1", "--seeds", "7", "--report", "out"}, options));
    EXPECT_EQ(options.firstSeed, 7u);
    EXPECT_EQ(options.lastSeed, 7u);
}
