/*
 * Checks two static calculations of MoneyCountUp against tables: the amount shown at a moment of
 * the count, and the number of dollars for a rise.
 */
#include "ui/MoneyCountUp.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr int kMax = std::numeric_limits<int>::max();

TEST(MoneyCountUp, CountsFromTheStartToTheEndOverTheCountTime) {
    struct Case {
        int start;
        int end;
        float elapsed;
        int64_t shown;
    };
    // Fractions are cut, not rounded: 300 * 0.999 is 299.7 and shows 299.
    const Case cases[] = {{0, 300, 0.0f, 0},     {0, 300, 0.5f, 150},  {0, 300, 0.999f, 299}, {0, 300, 1.0f, 300},
                          {0, 300, 7.0f, 300},   {100, 400, 0.25f, 175}, {300, 0, 0.5f, 150},  {0, 0, 0.5f, 0},
                          {-kMax, kMax, 1.0f, kMax}};
    for (const Case& c : cases)
        EXPECT_EQ(MoneyCountUp::Shown(c.start, c.end, c.elapsed), c.shown) << c.start << " to " << c.end << " at " << c.elapsed;
}

TEST(MoneyCountUp, ADollarFliesForEveryTwentyOfTheRise) {
    struct Case {
        int from;
        int to;
        int dollars;
    };
    // The widest rise is 4294967294, more than an int holds; a twentieth, cut, is 214748364.
    const Case cases[] = {{0, 300, 15}, {0, 19, 0}, {0, 20, 1}, {100, 250, 7}, {300, 100, 0}, {-kMax, kMax, 214748364}};
    for (const Case& c : cases) EXPECT_EQ(MoneyCountUp::Dollars(c.from, c.to), c.dollars) << c.from << " to " << c.to;
}
}  // namespace
