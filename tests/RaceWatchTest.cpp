/*
 * Checks that RaceWatch turns a garage purchase into one entry of the autoplay report. For each
 * way of spending, a report is given to the watch, the garage is opened on a fresh save, and one
 * purchase is made between two frames. The entry is then compared with the garage's own money and
 * shown car.
 */
#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/RaceWatch.h"
#include "economy/CarStats.h"
#include "garage/GarageController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"
#include "support/GarageFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class RaceWatchGarage : public EngineTest, public GarageFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenDataFolder();
        RegisterGarage();
    }
    void TearDown() override {
        EngineTest::TearDown();
        CloseDataFolder();
    }
};

// What a person buys in the garage after a race, told from the money and the car shown alone:
// each way of spending is written down once, with its car and price; browsing is not.
TEST_F(RaceWatchGarage, WritesDownWhatThePlayerBought) {
    struct Spend {
        const char* what;
        std::function<void(GarageController&)> act;
    };
    const Spend spends[] = {
        {"torque", [](GarageController& g) { g.IncreaseTorque(); }},
        {"top speed", [](GarageController& g) { g.IncreaseTopSpeed(); }},
        {"handling", [](GarageController& g) { g.IncreaseHandling(); }},
        {"paint", [](GarageController& g) { g.SetCurrentCarColor(); }},
        {"car", [](GarageController& g) { g.BuyCar(); }},
    };
    for (const Spend& spend : spends) {
        SCOPED_TRACE(spend.what);
        // A reset engine, a new report and a fresh save for each way keep one purchase from
        // showing up in the next.
        Engine::Get().Reset();
        RegisterGarage();
        const auto report = std::make_shared<AutoplayReport>();
        report->levels.emplace_back().reachedGarage = true;
        RaceWatch::Install(report);
        GarageController& garage = Open(FreshSave(100000));
        const bool forSale = std::string(spend.what) == "car";
        if (forSale) garage.GetNextCar();
        // This frame runs after any browsing and before the spending, and the next one after it,
        // so the money falls between two frames. Browsing that was written down would make the
        // list longer than one.
        Engine::Get().Frame(1.0f / 60.0f);
        const std::string car = garage.shownCar()->name;
        const int32_t before = garage.money;
        spend.act(garage);
        Engine::Get().Frame(1.0f / 60.0f);
        ASSERT_LT(garage.money, before) << "nothing was sold";
        const auto& bought = report->levels.back().purchases;
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0].what, spend.what);
        EXPECT_EQ(bought[0].car, car);
        // If the money went from 100000 to 99400, the price must be 600.
        EXPECT_EQ(bought[0].price, before - garage.money);
    }
}

}  // namespace
