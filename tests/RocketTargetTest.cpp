/*
 * Checks the choice of a rocket's target from a list of cars: Choose takes the cars, the player's
 * route distance and a position, and returns an index, or -1 for no target.
 */
#include "race/RocketTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Car = RocketTarget::Car;

// The player is 100 m along the route; the choice is made from the origin.
TEST(RocketTarget, TheNearestBotStillRacingAheadOfThePlayer) {
    struct Case {
        const char* what;
        std::vector<Car> cars;
        int chosen;
    };
    // A car is given as bot, still racing, route distance and position. In the tie both are 20 m
    // away, so list order decides, not the route distances of 150 and 140.
    const Case cases[] = {
        {"nearest of two ahead", {{true, true, 150, {0, 0, 30}}, {true, true, 120, {0, 0, 20}}}, 1},
        {"the earlier on a tie", {{true, true, 150, {20, 0, 0}}, {true, true, 140, {0, 0, 20}}}, 0},
        {"one nearer but behind the player", {{true, true, 90, {0, 0, 1}}, {true, true, 130, {0, 0, 40}}}, 1},
        {"level with the player is not ahead", {{true, true, 100, {0, 0, 1}}}, -1},
        {"a finished bot", {{true, false, 200, {0, 0, 1}}, {true, true, 300, {0, 0, 90}}}, 1},
        {"not a bot", {{false, true, 200, {0, 0, 1}}}, -1},
        {"nobody", {}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(RocketTarget::Choose(c.cars, 100.0f, {0, 0, 0}), c.chosen) << c.what;
}
}  // namespace
