/*
 * Checks that a seed fixes the whole random sequence and that ranges keep their bounds.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RandomGenerator, SameSeedRepeatsExactly) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Mixes whole numbers, floats and colours, so every kind of draw must follow the seed.
            out.push_back(static_cast<float>(Random::Range(0, 10)));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::ColorHSV().g);
        }
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(RandomGenerator, RangesStayInBounds) {
    Random::InitState(1);
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        // The whole-number range leaves out its upper end; the float range may reach it.
        const int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawMin |= v == 3;
        const float f = Random::Range(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
    }
    EXPECT_TRUE(sawMin);
    // Equal bounds return that value.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Alpha runs from 1 to 1, so it is fixed.
    const Color c = Random::ColorHSV(0, 1, 0, 1, 0, 1, 1, 1);
    EXPECT_EQ(c.a, 1.0f);
}
