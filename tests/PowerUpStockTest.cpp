/*
 * Runs PowerUpStock on top of Preferences and checks both what it returns and the integer it
 * leaves under each key. One parameterised body seeds a stock, counts it, fires once and then
 * claims one reward, so the reward builds on whatever firing left. Preferences are wiped before
 * and after each case, which keeps the cases independent.
 */
#include "platform/storage/Preferences.h"
#include "race/PowerUpStock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {
using PowerUp = PowerUpStock::PowerUp;

struct StockCase {
    PowerUp powerUp;
    const char* key;
    int stock;
    bool fires;
    int afterFiring;
    int afterReward;
};

class PowerUpStockRule : public ::testing::TestWithParam<StockCase> {
protected:
    void SetUp() override { Preferences::DeleteAll(); }
    void TearDown() override { Preferences::DeleteAll(); }
};

TEST_P(PowerUpStockRule, FiringSpendsAUnitAndAnAdvertAddsTwo) {
    const StockCase& c = GetParam();
    Preferences::SetInt(c.key, c.stock);
    EXPECT_EQ(PowerUpStock::Count(c.powerUp), c.stock) << "kept under " << c.key;
    EXPECT_EQ(PowerUpStock::Fire(c.powerUp), c.fires);
    EXPECT_EQ(Preferences::GetInt(c.key, 0), c.afterFiring);
    EXPECT_EQ(PowerUpStock::Reward(c.powerUp), c.afterReward);
    EXPECT_EQ(Preferences::GetInt(c.key, 0), c.afterReward);
    // Thanks to the wipe in SetUp, a key found here can only have been written by the calls above.
    for (const char* other : {"Nitro", "Rocket", "Shield"}) {
        if (std::string(other) == c.key) continue;
        EXPECT_FALSE(Preferences::HasKey(other)) << "one stock per power-up";
    }
}

// Firing at kMax leaves kMax - 1, and adding two to that would overflow, so the expected total
// stops at kMax.
constexpr int kMax = std::numeric_limits<int>::max();

// At zero stock, or below it by any means, a press spends nothing: the advert is offered instead.
INSTANTIATE_TEST_SUITE_P(Stocks, PowerUpStockRule,
                         ::testing::Values(StockCase{PowerUp::Nitro, "Nitro", 3, true, 2, 4},
                                           StockCase{PowerUp::Rocket, "Rocket", 1, true, 0, 2},
                                           StockCase{PowerUp::Shield, "Shield", 0, false, 0, 2},
                                           StockCase{PowerUp::Nitro, "Nitro", -3, false, -3, -1},
                                           StockCase{PowerUp::Shield, "Shield", kMax, true, kMax - 1, kMax}));
}  // namespace
