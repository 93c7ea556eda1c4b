/*
 * Checks the rules of spending in the garage on a bare CarModel, with no scene, screen or save
 * file. GaragePurchase takes the car and the money held, changes the car if the sale goes through,
 * and returns a verdict with the price and the money left; the caller carries that money into the
 * next purchase. The tests cover the exact price, the order of the checks, and the size and number
 * of upgrade steps.
 */
#include "garage/GaragePurchase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Stat = GaragePurchase::Stat;
using Verdict = GaragePurchase::Verdict;

// Each way of spending: its price on a model with the built-in defaults, and the purchase.
struct SpendCase {
    const char* name;
    int32_t price;
    // Gives the different purchases one signature, so a single test can run them all; the car
    // purchase passes false for already owned.
    std::function<GaragePurchase::Sale(CarModel&, int32_t money)> buy;
};

const SpendCase kSpends[] = {
    {"car", 300, [](CarModel& car, int32_t money) { return GaragePurchase::BuyCar(car, false, money); }},
    {"paint", 50, [](CarModel& car, int32_t money) { return GaragePurchase::Paint(car, Color::green, money); }},
    {"torque", 100, [](CarModel& car, int32_t money) { return GaragePurchase::Upgrade(car, Stat::Torque, money); }},
    {"top speed", 100,
     [](CarModel& car, int32_t money) { return GaragePurchase::Upgrade(car, Stat::TopSpeed, money); }},
    {"handling", 100,
     [](CarModel& car, int32_t money) { return GaragePurchase::Upgrade(car, Stat::Handling, money); }},
};

TEST(GaragePurchase, MoneyEqualToThePriceBuysAndOneLessChangesNothing) {
    for (const SpendCase& spend : kSpends) {
        SCOPED_TRACE(spend.name);
        CarModel refused;
        const GaragePurchase::Sale no = spend.buy(refused, spend.price - 1);
        EXPECT_EQ(no.verdict, Verdict::NoMoney);
        EXPECT_EQ(no.price, spend.price);
        EXPECT_EQ(no.money, spend.price - 1);
        // Compares what would be saved with the same data from an untouched model, so a change to
        // any saved stat would show up.
        EXPECT_EQ(refused.ToSaveStats(), CarModel{}.ToSaveStats()) << "a refused purchase leaves the car as it was";

        CarModel sold;
        const GaragePurchase::Sale yes = spend.buy(sold, spend.price);
        EXPECT_TRUE(yes.sold());
        EXPECT_EQ(yes.money, 0);
    }
}

TEST(GaragePurchase, AnOwnedCarIsNotSoldAgainWhateverTheMoney) {
    // The car is const: buying reports a verdict and leaves the model alone, unlike Paint and
    // Upgrade, which write to it.
    const CarModel car;
    const GaragePurchase::Sale sale = GaragePurchase::BuyCar(car, true, 1'000'000);
    EXPECT_EQ(sale.verdict, Verdict::Owned);
    EXPECT_EQ(sale.money, 1'000'000);
}

TEST(GaragePurchase, PaintBecomesTheCarsOwnColour) {
    CarModel car;
    ASSERT_TRUE(GaragePurchase::Paint(car, Color::blue, 50).sold());
    EXPECT_EQ(car.m_currentCarColor, Color::blue);
    EXPECT_EQ(car.ToSaveStats().m_carColor, Color::blue) << "what the save keeps of the car";
}

// The built-in ranges: torque 2500 … 10000, top speed 140 … 250, handling 1 … 4.
struct StepCase {
    Stat stat;
    int steps;
    float step;
};

class UpgradeSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(UpgradeSteps, RaiseTheStatByEqualStepsUpToItsCeilingAndNoFurther) {
    const StepCase c = GetParam();
    CarModel car;
    EXPECT_EQ(GaragePurchase::StepsToCeiling(car, c.stat), c.steps);
    EXPECT_FLOAT_EQ(GaragePurchase::Step(car, c.stat), c.step);
    // Enough for one step more than exist. For torque that is 1100: ten steps take 1000, and the
    // last 100 proves that the next attempt is stopped by the ceiling and not by the money.
    int32_t money = 100 * (c.steps + 1);
    for (int i = 1; i <= c.steps; ++i) {
        const GaragePurchase::Sale sale = GaragePurchase::Upgrade(car, c.stat, money);
        ASSERT_TRUE(sale.sold()) << "step " << i;
        money = sale.money;
        EXPECT_NEAR(GaragePurchase::Level(car, c.stat), static_cast<float>(i) / static_cast<float>(c.steps), 1e-5f);
    }
    EXPECT_TRUE(GaragePurchase::AtCeiling(car, c.stat));
    EXPECT_EQ(GaragePurchase::StepsToCeiling(car, c.stat), 0);
    const GaragePurchase::Sale more = GaragePurchase::Upgrade(car, c.stat, money);
    EXPECT_EQ(more.verdict, Verdict::AtCeiling);
    EXPECT_EQ(more.money, 100) << "a stat at its ceiling costs nothing";
    EXPECT_EQ(GaragePurchase::Upgrade(car, c.stat, 99).verdict, Verdict::NoMoney)
        << "the money is asked for before the ceiling";
}

std::string StatName(const ::testing::TestParamInfo<StepCase>& info) {
    // Indexed by the value of Stat, so the names must stay in the order of that enum.
    const char* const names[] = {"Torque", "TopSpeed", "Handling"};
    return names[static_cast<int>(info.param.stat)];
}

// Torque moves by (10000 - 2500) / 10 = 750, top speed by (250 - 140) / 10 = 11 and handling by (4
// - 1) / 4 = 0.75.
INSTANTIATE_TEST_SUITE_P(Stats, UpgradeSteps,
                         ::testing::Values(StepCase{Stat::Torque, 10, 750.0f}, StepCase{Stat::TopSpeed, 10, 11.0f},
                                           StepCase{Stat::Handling, 4, 0.75f}),
                         StatName);

TEST(GaragePurchase, AStepThatPassesTheCeilingIsTheLastOneSold) {
    CarModel car;
    car.m_engineTorque = 9900.0f;  // 100 short of the ceiling, less than a step of 750
    // A part of a step counts as a whole one: 100 / 750 rounds up to 1.
    EXPECT_EQ(GaragePurchase::StepsToCeiling(car, Stat::Torque), 1);
    ASSERT_TRUE(GaragePurchase::Upgrade(car, Stat::Torque, 100).sold());
    EXPECT_FLOAT_EQ(car.m_engineTorque, 10650.0f) << "not clamped";
    // The level may pass 1: (10650 - 2500) / 7500 is about 1.09.
    EXPECT_GT(GaragePurchase::Level(car, Stat::Torque), 1.0f);
    EXPECT_EQ(GaragePurchase::Upgrade(car, Stat::Torque, 100).verdict, Verdict::AtCeiling);
}

TEST(GaragePurchase, AFullUpgradeCostsEveryStepLeftAtTheCarsOwnPrice) {
    CarModel car;
    car.statsUpgradePrice = 170;
    EXPECT_EQ(GaragePurchase::FullUpgradePrice(car), (10 + 10 + 4) * 170);
    car.m_topSpeed = car.m_maxTopSpeed;
    car.m_wheelStiffness = 2.5f;  // two of the four steps bought
    // The stat at its ceiling adds nothing, and handling has (4 - 2.5) / 0.75 = 2 steps left, so
    // 12 steps at 170 cost 2040 instead of the 4080 for all 24.
    EXPECT_EQ(GaragePurchase::FullUpgradePrice(car), (10 + 0 + 2) * 170);
}

TEST(GaragePurchase, AStatWithNoRangeStandsFullAndSellsNoSteps) {
    CarModel car;
    // With minimum and maximum equal, the range is zero and cannot be divided by, so the stat has
    // to count as full.
    car.m_minWheelStiffness = car.m_maxWheelStiffness = car.m_wheelStiffness = 2.0f;
    EXPECT_FLOAT_EQ(GaragePurchase::Level(car, Stat::Handling), 1.0f);
    EXPECT_EQ(GaragePurchase::StepsToCeiling(car, Stat::Handling), 0);
    // 100 covers the price, so the verdict comes from the ceiling and not from a lack of money.
    EXPECT_EQ(GaragePurchase::Upgrade(car, Stat::Handling, 100).verdict, Verdict::AtCeiling);
}

}  // namespace
