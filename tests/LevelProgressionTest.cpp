#include "race/LevelProgression.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace {
struct NextCase {
    int lvlIndex;
    int lvlCount;
    // What the draws give, in order; empty: the level follows in order and nothing is drawn.
    std::vector<int> draws;
    LevelProgression::Level next;
};

class NextLevel : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevel, InOrderToTheFifteenthThenDrawn) {
    const NextCase& c = GetParam();
    std::deque<int> draws(c.draws.begin(), c.draws.end());
    std::vector<std::pair<int, int>> asked;
    const LevelProgression::Level next =
        LevelProgression::Next(c.lvlIndex, c.lvlCount, [&](int min, int maxExclusive) {
            asked.emplace_back(min, maxExclusive);
            const int value = draws.front();
            draws.pop_front();
            return value;
        });
    EXPECT_EQ(next.lvlIndex, c.next.lvlIndex);
    EXPECT_EQ(next.lvlCount, c.next.lvlCount);
    EXPECT_EQ(next.reversed, c.next.reversed);
    if (c.draws.empty()) {
        EXPECT_TRUE(asked.empty()) << "a level in order draws nothing: the run's other draws stay as they were";
    } else {
        // One of the fifteen levels, then one of two directions.
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 16}, {0, 2}}));
    }
}

constexpr int kMax = std::numeric_limits<int>::max();

// A save out of step (a scene that is no race level, level 15 after only 4 levels) still leads
// to a race level, and the count stops at the top of its range rather than wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Counters, NextLevel,
    ::testing::Values(NextCase{1, 1, {}, {2, 2, false}}, NextCase{14, 14, {}, {15, 15, false}},
                      NextCase{15, 4, {}, {1, 5, false}}, NextCase{16, 3, {}, {1, 4, false}},
                      NextCase{0, 0, {}, {1, 1, false}}, NextCase{15, 15, {7, 0}, {7, 16, true}},
                      NextCase{3, 40, {3, 1}, {3, 41, false}}, NextCase{9, kMax, {15, 1}, {15, kMax, false}}));

// What a report counts as the first pass is what the progression plays in order: the race
// numbered n came in order exactly when the step from n - 1 drew nothing.
TEST(LevelProgressionRule, ARaceIsInOrderWhenTheStepToItDrewNothing) {
    for (const int count : {1, 2, 14, 15, 16, 17, 40, kMax}) {
        bool drew = false;
        LevelProgression::Next(1, count - 1, [&](int min, int) {
            drew = true;
            return min;
        });
        EXPECT_EQ(LevelProgression::InOrder(count), !drew) << count;
    }
    EXPECT_TRUE(LevelProgression::InOrder(15));
    EXPECT_FALSE(LevelProgression::InOrder(16));
}

}  // namespace
