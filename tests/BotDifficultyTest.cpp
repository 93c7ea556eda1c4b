#include "race/BotDifficulty.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
// The level count raises the factor to its cap of 5 at 60; top speed and torque reach theirs sooner.
TEST(BotDifficulty, RisesWithTheLevelCountUpToItsCaps) {
    struct Case {
        int lvlCount;
        float factor;
        float topSpeed;
        float torque;
    };
    const Case cases[] = {{-4, 1.0f, 150, 4500},           {0, 1.0f, 150, 4500},
                          {1, 1.0f + 1.0f / 15, 160, 4800}, {10, 1.0f + 10.0f / 15, 250, 7500},
                          {15, 2.0f, 300, 9000},            {18, 2.2f, 300, 9900},
                          {19, 1.0f + 19.0f / 15, 300, 10000}, {60, 5.0f, 300, 10000},
                          {90, 5.0f, 300, 10000}};
    for (const Case& c : cases) {
        const float factor = BotDifficulty::Factor(c.lvlCount);
        EXPECT_FLOAT_EQ(factor, c.factor) << c.lvlCount;
        EXPECT_FLOAT_EQ(BotDifficulty::TopSpeed(factor), c.topSpeed) << c.lvlCount;
        EXPECT_FLOAT_EQ(BotDifficulty::Torque(factor), c.torque) << c.lvlCount;
    }
}

// A drive test tunes its bots by top speed: the torque follows as a race at that speed has it.
TEST(BotDifficulty, ATopSpeedGetsTheTorqueARaceGivesIt) {
    const std::pair<float, float> cases[] = {{150, 4500}, {250, 7500}, {300, 9000}, {600, 10000}};
    for (const auto& [topSpeed, torque] : cases)
        EXPECT_FLOAT_EQ(BotDifficulty::Torque(BotDifficulty::FactorFor(topSpeed)), torque) << topSpeed;
}
}  // namespace
