/*
 * Runs ParseLaunchOptions on made-up command lines and checks both what it returns and what it
 * stores. The tables list argument lists with the expected exit code and all go through one
 * parameterised test, while the separate tests look at the error text and the values read. An
 * empty result means that the program may go on, so a test that reads values first asserts that no
 * exit code came back. The parser writes its messages to the standard streams, which is why tests
 * that expect a refusal capture them.
 */
#include "app/cli/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct ArgsCase {
    std::vector<const char*> args;
    // Empty when the arguments are accepted and the run may start; 0 ends the program normally, as
    // after --help, and 2 is a refusal.
    std::optional<int> exitCode;
};

// Three tables share this one test. Their prefixes, Cases, Refusals and OutOfRange, become part of
// the test names and must stay distinct.
class LaunchOptionsParse : public ::testing::TestWithParam<ArgsCase> {};

// Puts a program name in front, because real arguments start at index 1, and argc has to count it.
// The vector is taken by value so that the insertion does not touch the table's own list. No null
// pointer follows the last argument here, so the parser must go by argc.
std::optional<int> Parse(std::vector<const char*> args, LaunchOptions& options) {
    args.insert(args.begin(), "racer");
    return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), options);
}
}  // namespace

TEST_P(LaunchOptionsParse, ExitCodeForArguments) {
    // Fresh options for each case, so nothing set by one command line reaches the next.
    LaunchOptions options;
    // Help and error texts are captured and thrown away, which keeps the test log readable. Each
    // capture has to be ended by its GetCaptured call, because GoogleTest allows only one at a
    // time per stream and the next case starts new ones.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto code = Parse(GetParam().args, options);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Compares optionals, so a refusal where acceptance is expected fails, and so does exit code 0
    // in place of none.
    EXPECT_EQ(code, GetParam().exitCode);
}

// Many of these options are well formed but refused for the company they keep or lack. A seed
// range needs --autoplay or --campaign beside it, --campaign needs --report, --record does not go
// with a range of seeds, and --replay does not go with --autoplay or --campaign. A range is
// written first-last with both ends included, so 5-5 is a single seed and is accepted, while 3-1
// runs backwards and 4 has no second end. Trailing text counts as an error too: 0-2x is not read
// as 0-2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsParse,
    ::testing::Values(ArgsCase{{"--headless"}, std::nullopt}, ArgsCase{{"--help"}, 0}, ArgsCase{{"--bogus"}, 2},
                      ArgsCase{{"--platform", "ios"}, 2}, ArgsCase{{"--frame-time", "0"}, 2},
                      ArgsCase{{"--frames", "-3"}, 2}, ArgsCase{{"--scene", "x"}, 2},
                      ArgsCase{{"--log-level", "loud"}, 2}, ArgsCase{{"--platform", "android", "--seed", "9"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--autoplay-until", "place-screen"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--autoplay-until", "shop"}, 2},
                      ArgsCase{{"--headless", "--autoplay-until", "garage"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-3", "--jobs", "2"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "5-5"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "3-1"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "4"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-2x"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "-1-2"}, 2},
                      ArgsCase{{"--headless", "--seeds", "0-3"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-3", "--jobs", "0"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--jobs", "4"}, 2},
                      ArgsCase{{"--headless", "--ad-fill", "sometimes"}, 2},
                      ArgsCase{{"--headless", "--ad-fill", "1.5"}, 2},
                      ArgsCase{{"--headless", "--ad-watch", "half"}, 2},
                      ArgsCase{{"--headless", "--ad-show-failures", "2"}, 2},
                      ArgsCase{{"--headless", "--analytics-endpoint", "ftp://127.0.0.1/"}, 2},
                      ArgsCase{{"--headless", "--autoplay-adverts"}, 2},
                      ArgsCase{{"--campaign", "2", "--seeds", "0-1", "--jobs", "2", "--report", "/tmp/r"}, std::nullopt},
                      ArgsCase{{"--campaign", "2"}, 2}, ArgsCase{{"--campaign", "2", "--seeds", "3-1", "--report", "r"}, 2},
                      ArgsCase{{"--campaign", "2", "--seeds", "0-", "--report", "r"}, 2},
                      ArgsCase{{"--campaign", "2", "--report", "r", "--garage-policy", "all"}, 2},
                      ArgsCase{{"--campaign", "2", "--report", "r", "--autoplay"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--drive-test", "3"}, 2},
                      ArgsCase{{"--seeds", "0-1"}, 2}, ArgsCase{{"--garage-policy", "buy"}, 2}, ArgsCase{{"--report", "r"}, 2},
                      ArgsCase{{"--results-json", "r.json"}, std::nullopt},
                      ArgsCase{{"--headless", "--drive-test", "2", "--results-json", "r.json"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--record", "r.rpl", "--results-json", "a.json"}, std::nullopt},
                      ArgsCase{{"--record", "r.rpl"}, std::nullopt}, ArgsCase{{"--headless", "--record", ""}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-1", "--record", "r.rpl"}, 2},
                      ArgsCase{{"--headless", "--replay", "r.rpl", "--results-json", "b.json"}, std::nullopt},
                      ArgsCase{{"--replay", "r.rpl", "--data-dir", "d"}, std::nullopt},
                      ArgsCase{{"--headless", "--replay", "r.rpl", "--autoplay"}, 2},
                      // What decides the run comes from the recording alone.
                      ArgsCase{{"--headless", "--replay", "r.rpl", "--seed", "3"}, 2},
                      ArgsCase{{"--headless", "--replay", "r.rpl", "--platform", "android"}, 2},
                      ArgsCase{{"--headless", "--replay", "r.rpl", "--scene", "2"}, 2},
                      ArgsCase{{"--headless", "--replay", "r.rpl", "--frames", "20"}, 2},
                      ArgsCase{{"--headless", "--replay", "r.rpl", "--offline"}, 2},
                      ArgsCase{{"--campaign", "2", "--report", "r", "--replay", "r.rpl"}, 2}));

// What cannot run is refused with exit code 2 rather than run for no frames or for ever.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LaunchOptionsParse,
    ::testing::Values(ArgsCase{{"--seconds", "1e30"}, 2}, ArgsCase{{"--seconds", "nan"}, 2},
                      ArgsCase{{"--seconds", "inf"}, 2}, ArgsCase{{"--seconds", "1e-300"}, 2},
                      ArgsCase{{"--seconds", "0.5"}, std::nullopt}, ArgsCase{{"--frame-time", "nan"}, 2},
                      ArgsCase{{"--frames", "99999999999999999999"}, 2}, ArgsCase{{"--frames", "0"}, 2},
                      ArgsCase{{"--frames", "1e3"}, 2}, ArgsCase{{"--scene", "0x10"}, 2},
                      ArgsCase{{"--scene", "010"}, std::nullopt}, ArgsCase{{"--scene", "-1"}, 2},
                      ArgsCase{{"--scene", "99999"}, 2}, ArgsCase{{"--seed", "0x2a"}, 2},
                      ArgsCase{{"--data-dir", ""}, 2}, ArgsCase{{"--offscreen", "--screenshot", ""}, 2},
                      ArgsCase{{"--drive-test", "3", "--drive-speed", "nan"}, 2},
                      ArgsCase{{"--drive-test", "0x3"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--autoplay-levels", "1e2"}, 2}));

// Numbers past what their option can mean, and number forms other than plain decimal.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, LaunchOptionsParse,
    ::testing::Values(ArgsCase{{"--seed", "18446744073709551615"}, std::nullopt},
                      ArgsCase{{"--seed", "18446744073709551616"}, 2},
                      ArgsCase{{"--seed", "99999999999999999999999"}, 2}, ArgsCase{{"--seed", "-1"}, 2},
                      ArgsCase{{"--ad-latency", "nan"}, 2}, ArgsCase{{"--ad-latency", "inf"}, 2},
                      ArgsCase{{"--ad-latency", "-1"}, 2}, ArgsCase{{"--ad-latency", "0"}, std::nullopt},
                      ArgsCase{{"--ad-show-failures", "nan"}, 2}, ArgsCase{{"--ad-show-failures", "-inf"}, 2},
                      ArgsCase{{"--ad-show-failures", "-0.5"}, 2}, ArgsCase{{"--ad-show-failures", "1"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-3", "--jobs", "0x10"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-3", "--jobs", "1e1"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-3", "--jobs", "010"}, std::nullopt},
                      ArgsCase{{"--campaign", "0x10", "--report", "r"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-18446744073709551615"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-18446744073709551616"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "18446744073709551616-18446744073709551616"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-9999"}, std::nullopt},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "0-10000"}, 2},
                      ArgsCase{{"--headless", "--autoplay", "--seeds", "18446744073709541616-18446744073709551615"},
                               std::nullopt},
                      ArgsCase{{"--campaign", "2", "--seeds", "5-20000", "--report", "r"}, 2}));

TEST(LaunchOptionsRefusals, ABoundedSweepSaysItsBound) {
    LaunchOptions options;
    testing::internal::CaptureStderr();
    // The range 0 to 2^64 - 1 holds 2^64 seeds. Counted in 64 bits as last - first + 1 that wraps
    // to 0, which would slip under the limit, so the check must not rely on the plain sum.
    EXPECT_EQ(Parse({"--headless", "--autoplay", "--seeds", "0-18446744073709551615"}, options), 2);
    const std::string error = testing::internal::GetCapturedStderr();
    // The message has to state the limit itself, so that the user can pick a range that fits. The
    // bound is on the count, not on the seed numbers.
    EXPECT_NE(error.find("at most 10000 seeds"), std::string::npos) << error;
    // Reading the captured text ended the first capture, so the second command line needs its own.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // One more than the largest unsigned 64-bit number. It has to be refused, not wrapped round to
    // seed 0 or cut down to the largest seed.
    EXPECT_EQ(Parse({"--seed", "18446744073709551616"}, options), 2);
    testing::internal::GetCapturedStdout();
    const std::string seed = testing::internal::GetCapturedStderr();
    EXPECT_NE(seed.find("out of range"), std::string::npos) << seed;
    // Caps the length, so the message cannot grow into a long listing that hides the reason.
    EXPECT_LT(seed.size(), 400u) << seed;
}

TEST(LaunchOptionsRefusals, SayWhatWasExpectedBriefly) {
    LaunchOptions options;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Zero is a valid number but not a valid frame count, so the message must name the option at
    // fault.
    EXPECT_EQ(Parse({"--frames", "0"}, options), 2);
    testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("--frames"), std::string::npos) << error;
    EXPECT_LT(error.size(), 400u) << error;
    // Starts again from the defaults, so that the scene checked below can only come from the
    // second command line.
    options = {};
    // An optional is true when it holds any exit code, even 0, so ASSERT_FALSE demands that the
    // arguments were accepted.
    ASSERT_FALSE(Parse({"--scene", "010"}, options));
    EXPECT_EQ(options.scene, 10) << "decimal, not octal";
}

TEST(LaunchOptionsValues, AreRead) {
    LaunchOptions options;
    // Each option gets a value that can be told from the others, so two fields swapped in the
    // parser would show up. Stopping here on a refusal avoids a list of misleading failures below.
    ASSERT_FALSE(Parse({"--headless", "--data-dir", "/tmp/x", "--scene", "3", "--frames", "12", "--seconds", "1.5",
                        "--frame-time", "0.02", "--seed", "42", "--platform", "android", "--log-level", "warn"},
                       options));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.scene, 3);
    EXPECT_EQ(options.frames, 12);
    // 1.5 has an exact binary form and can be compared directly. 0.02 has none, so the next check
    // allows for rounding in the last places.
    EXPECT_EQ(options.seconds, 1.5);
    EXPECT_DOUBLE_EQ(options.frameTime, 0.02);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.platform, "android");
    EXPECT_EQ(options.logLevel, "warn");
}

TEST(LaunchOptionsValues, CampaignIsRead) {
    LaunchOptions options;
    // No --autoplay is given: a campaign takes --seeds and --jobs without it.
    ASSERT_FALSE(Parse({"--campaign", "20", "--seeds", "4-35", "--jobs", "8", "--garage-policy", "none", "--report",
                        "out"},
                       options));
    EXPECT_EQ(options.campaign, 20);
    // The range is optional and is dereferenced below, so its presence has to be certain first.
    ASSERT_TRUE(options.seeds);
    EXPECT_EQ(options.seeds->first, 4u);
    // The upper end is stored as written, 35, not one past it; 4-35 therefore stands for 32 seeds.
    EXPECT_EQ(options.seeds->second, 35u);
    EXPECT_EQ(options.jobs, 8);
    EXPECT_EQ(options.garagePolicy, "none");
    EXPECT_EQ(options.reportDir, "out");
    // Without --seeds a campaign is seed 0 alone.
    LaunchOptions one;
    ASSERT_FALSE(Parse({"--campaign", "1", "--report", "out"}, one));
    // The default is a real range with equal ends, so code that walks the seeds of a campaign
    // needs no special case for a missing one.
    EXPECT_EQ(one.seeds, (std::pair<uint64_t, uint64_t>{0, 0}));
}

TEST(LaunchOptionsValues, AdvertAndAnalyticsSettingsAreRead) {
    struct Case {
        const char* fill;
        float share;
    };
    // The words are shorthand for the ends of the scale, always for 1 and never for 0; a number is
    // taken as the share itself.
    for (const Case c : {Case{"always", 1.0f}, Case{"never", 0.0f}, Case{"0.25", 0.25f}}) {
        // Declared inside the loop so that each fill value starts from defaults.
        LaunchOptions options;
        ASSERT_FALSE(Parse({"--headless", "--autoplay", "--autoplay-adverts", "--offline", "--ad-fill", c.fill,
                            "--ad-latency", "0.2", "--ad-show-failures", "0.1", "--ad-watch", "early",
                            "--analytics-endpoint", "http://127.0.0.1:9/events"},
                           options));
        EXPECT_EQ(options.adFill, c.share) << c.fill;
        EXPECT_TRUE(options.offline);
        EXPECT_TRUE(options.autoplayAdverts);
        // An exact comparison: the stored value has to be the very float that the literal 0.2f
        // gives. Reading the text as a double and then narrowing it meets this too.
        EXPECT_EQ(options.adLatency, 0.2f);
        EXPECT_EQ(options.adShowFailureRate, 0.1f);
        EXPECT_EQ(options.adWatch, "early");
        EXPECT_EQ(options.analyticsEndpoint, "http://127.0.0.1:9/events");
    }
}

TEST(LaunchOptionsValues, SweepReadsSeedRangeJobsAndResultsFile) {
    LaunchOptions options;
    // A results file is accepted together with a range of seeds, unlike --record, which the table
    // above refuses for 0-1.
    ASSERT_FALSE(Parse({"--headless", "--autoplay", "--seeds", "2-9", "--jobs", "3", "--results-json", "r.json"}, options));
    // Guards the two dereferences that follow.
    ASSERT_TRUE(options.seeds);
    EXPECT_EQ(options.seeds->first, 2u);
    EXPECT_EQ(options.seeds->second, 9u);
    EXPECT_EQ(options.jobs, 3);
    EXPECT_EQ(options.resultsJson, "r.json");
}
