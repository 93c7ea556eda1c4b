/*
 * Runs command lines through ParseLaunchOptions and checks which Mode ChooseMode picks from the
 * LaunchOptions it filled. One test body serves every row of the table below, so a new mode or a
 * new order between two options is covered by adding a row. A row has to parse before its mode is
 * looked at.
 */
#include "app/cli/LaunchOptions.h"
#include "app/cli/Modes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The options stand without a program name, which the test puts in front.
struct ModeCase {
    std::vector<const char*> args;
    Mode mode;
};

class ModeChoice : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeChoice, TheOptionsPickOneMode) {
    // A copy, since GetParam() gives a const reference and the list is about to grow.
    std::vector<const char*> args = GetParam().args;
    // The parser gets a program name first, as from main: the empty row becomes one argument, and
    // "--offscreen", "--scene", "3" become four.
    args.insert(args.begin(), "racer");
    LaunchOptions options;
    // nullopt means no complaint. A refused row ends here, because the mode of half-filled options
    // would prove nothing.
    ASSERT_EQ(ParseLaunchOptions(static_cast<int>(args.size()), args.data(), options), std::nullopt);
    EXPECT_EQ(ChooseMode(options), GetParam().mode);
}

// Each mode by its own option, then the order among those the parser lets through together:
// a check or a batch of child processes before a game here, a tool before the game it would run.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeChoice,
    ::testing::Values(ModeCase{{}, Mode::Game}, ModeCase{{"--headless", "--seconds", "1"}, Mode::Game},
                      ModeCase{{"--offscreen", "--scene", "3"}, Mode::Game},
                      ModeCase{{"--validate-levels"}, Mode::ValidateLevels},
                      ModeCase{{"--campaign", "2", "--report", "r"}, Mode::Campaign},
                      ModeCase{{"--campaign", "2", "--seeds", "0-3", "--report", "r"}, Mode::Campaign},
                      ModeCase{{"--headless", "--autoplay", "--seeds", "0-3"}, Mode::Sweep},
                      ModeCase{{"--offscreen", "--capture-car-images", "d"}, Mode::CaptureCarImages},
                      ModeCase{{"--headless", "--drive-test", "3"}, Mode::DriveTest},
                      ModeCase{{"--headless", "--autoplay"}, Mode::Autoplay},
                      ModeCase{{"--headless", "--replay", "r.rpl"}, Mode::Replay},
                      ModeCase{{"--headless", "--autoplay", "--record", "r.rpl"}, Mode::Autoplay},
                      ModeCase{{"--offscreen", "--autoplay", "--screenshot", "f.png"}, Mode::Autoplay},
                      ModeCase{{"--validate-levels", "--campaign", "2", "--report", "r"}, Mode::ValidateLevels},
                      ModeCase{{"--validate-levels", "--headless", "--autoplay", "--seeds", "0-1"}, Mode::ValidateLevels},
                      ModeCase{{"--offscreen", "--autoplay", "--capture-car-images", "d"}, Mode::CaptureCarImages},
                      ModeCase{{"--offscreen", "--drive-test", "2", "--capture-car-images", "d"}, Mode::CaptureCarImages}));
}  // namespace
