/*
 * Drives the garage screen as a player would and checks what the controller, the widgets and the
 * stored save say afterwards. A typical test builds a save with FreshSave, loads the garage with
 * Open, calls the controller or clicks a widget, and reads the result back through Saved.
 * Preferences, the platform and the save are set before Open, because the visit takes its state
 * from them. Several tests open the garage more than once to see what one visit leaves for the
 * next.
 */
#include "economy/CarStats.h"
#include "economy/MoneyText.h"
#include "economy/PreferenceKeys.h"
#include "garage/CarColorButton.h"
#include "garage/ColorsContainer.h"
#include "economy/SaveManager.h"
#include "garage/GarageController.h"
#include "garage/PlayButtonController.h"
#include "platform/app/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "race/StartCounter.h"
#include "ui/UIManager.h"
#include "support/EngineTest.h"
#include "scenes/GarageScreenLayout.h"
#include "support/GarageFixture.h"
#include "support/ScreenWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using SaveManger::SaveState;

// The data folder is opened after the engine is set up and closed after the engine is torn down,
// so it is still there while the engine shuts down.
class Garage : public EngineTest, public GarageFixture {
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

    // A null reference counts as not shown. This looks at the object's own flag and not at its
    // parents, so a button inside a hidden panel can still count as shown.
    static bool Shown(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
    // A null model becomes an empty name instead of being skipped, so positions in the result
    // match positions in cars.
    static std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& models) {
        std::vector<std::string> names;
        for (const auto& model : models) names.push_back(model ? model->name : "");
        return names;
    }
    static std::vector<std::string> Active(const GarageController& garage) {
        std::vector<std::string> names;
        for (const auto& model : garage.cars)
            if (model->activeSelf()) names.push_back(model->name);
        return names;
    }
    // The result points into the save passed in, and is null when the car has no entry. Called on
    // the temporary from Saved(), it must be read within the same expression, as the save is gone
    // after that.
    static const SaveManger::CarSaveStats* Entry(const SaveState& save, const std::string& car) {
        for (const auto& entry : save.m_carsStats)
            if (entry.m_carName == car) return &entry;
        return nullptr;
    }
    // Reads the colour from the material on the model itself, so it tells what the car wears and
    // not what the stats or the save say it should wear.
    static Color PaintOf(const SceneObject& car) {
        const glm::vec4 c = car.GetComponent<MeshRenderer>()->sharedMaterial()->color;
        return {c.r, c.g, c.b, c.a};
    }
    // Compares channel by channel with a small tolerance, so a colour that comes back from the
    // picker need not match to the last bit.
    static void ExpectNear(Color actual, Color expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
        EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
    }
    // Clicks a button the way the screen would.
    static void Click(const Ref<SceneObject>& object) {
        // A failed ASSERT_TRUE returns from Click alone: it prevents the null dereference below,
        // but the calling test carries on.
        ASSERT_TRUE(object);
        // Raises the event directly, with no pointer input and no frames run. The mouse test
        // further down covers the path through real presses.
        object->GetComponent<UI::Button>()->onClick.Invoke();
    }
};

// Each way of spending: the money it needs, what it does, and the panel that refuses it.
struct Spend {
    const char* name;
    // Takes the stats of the car shown, so for a purchase the caller must first move on to the car
    // that is for sale.
    std::function<int32_t(const CarStats&)> price;
    std::function<void(GarageController&)> act;
    // A pointer to member rather than an object, because the test opens the garage twice and must
    // look the panel up on the controller of the latest visit.
    Ref<SceneObject> GarageController::*refusal;
    bool forSale;  // spent on the next car, which is for sale
};

// The three upgrades share one price and, together with paint, one refusal panel; buying a car has
// a panel of its own.
const Spend kSpends[] = {
    {"buy", [](const CarStats& s) { return s.price; }, [](GarageController& g) { g.BuyCar(); },
     &GarageController::noMoneyCarPlaceholder, true},
    {"paint", [](const CarStats& s) { return s.colorPrice; }, [](GarageController& g) { g.SetCurrentCarColor(); },
     &GarageController::noMoneyPlaceholder, false},
    {"torque", [](const CarStats& s) { return s.statsUpgradePrice; }, [](GarageController& g) { g.IncreaseTorque(); },
     &GarageController::noMoneyPlaceholder, false},
    {"top speed", [](const CarStats& s) { return s.statsUpgradePrice; },
     [](GarageController& g) { g.IncreaseTopSpeed(); }, &GarageController::noMoneyPlaceholder, false},
    {"handling", [](const CarStats& s) { return s.statsUpgradePrice; },
     [](GarageController& g) { g.IncreaseHandling(); }, &GarageController::noMoneyPlaceholder, false},
};

TEST_F(Garage, TheSettingsPanelTurnsTheGhostOffAndOn) {
    Open(FreshSave(100));
    const Ref<SceneObject> ghostSwitch = Named(GarageScreen(), GarageScreenLayout::SettingsPanel::kGhost);
    Click(ghostSwitch);
    // The fallback of -1 differs from both stored values, so a switch that wrote nothing would
    // fail here instead of passing as 0.
    EXPECT_EQ(Preferences::GetInt("Ghost", -1), 0);
    Click(ghostSwitch);
    EXPECT_EQ(Preferences::GetInt("Ghost", -1), 1);
}

TEST_F(Garage, MoneyEqualToThePriceIsEnoughAndOneLessIsRefused) {
    for (const Spend& spend : kSpends) {
        // Serves both as the amount missing and as the flag for the refused case.
        for (const int32_t short_ : {0, 1}) {
            SCOPED_TRACE(std::string(spend.name) + (short_ ? ", one short" : ", exactly the price"));
            // The price is read from the catalogue through a first visit.
            GarageController* garage = &Open(FreshSave(0));
            if (spend.forSale) garage->GetNextCar();
            // Copied out as a number, since the next Open replaces the controller and its stats.
            const int32_t price = spend.price(*garage->shownStats());
            ASSERT_GT(price, 0);
            // With a price of 170 the two rounds start with 170, which must leave 0, and 169,
            // which must stay 169.
            garage = &Open(FreshSave(price - short_));
            if (spend.forSale) garage->GetNextCar();
            spend.act(*garage);
            const SaveState saved = Saved();
            if (short_) {
                EXPECT_TRUE(Shown(garage->*spend.refusal));
                EXPECT_EQ(garage->money, price - 1);
                EXPECT_EQ(saved.m_money, price - 1);
            } else {
                EXPECT_FALSE(Shown(garage->*spend.refusal));
                EXPECT_EQ(garage->money, 0);
                EXPECT_EQ(saved.m_money, 0);
            }
            // A fresh save already owns one car, so the count reaches 2 only after a successful
            // purchase; paint, upgrades and refusals leave it at 1.
            EXPECT_EQ(saved.m_boughtCars.size(), spend.forSale && !short_ ? 2u : 1u);
        }
    }
}

// The money is checked before the ceiling. With a price of 170, holding 169 brings up the panel
// although there is nothing left to buy, while 170 and 5000 pass the money check and then stop at
// the ceiling with nothing spent.
TEST_F(Garage, AnUpgradeAtItsCeilingAsksForMoneyWhenShortAndOtherwiseDoesNothing) {
    for (const int32_t money : {169, 170, 5000}) {
        SCOPED_TRACE(money);
        SaveState save = FreshSave(money);
        GarageController* garage = &Open(save);
        ASSERT_EQ(garage->shownStats()->statsUpgradePrice, 170);
        // The ceiling is known only once the car's stats are loaded, so a first visit reads it and
        // a second one starts from a save already holding that value.
        const float ceiling = garage->shownStats()->m_maxEngineTorque;
        save.m_carsStats.front().m_engineTorque = ceiling;
        garage = &Open(save);
        garage->IncreaseTorque();
        EXPECT_EQ(Shown(garage->noMoneyPlaceholder), money < 170);
        EXPECT_EQ(garage->money, money);
        EXPECT_FLOAT_EQ(garage->shownStats()->m_engineTorque, ceiling);
        // The save on disk must still equal the one written before the visit, in the refused case
        // as well as at the ceiling.
        EXPECT_EQ(Saved().m_carsStats, save.m_carsStats) << "nothing is written";
    }
}

TEST_F(Garage, TenTorqueStepsFillTheBarAndTheEleventhDoesNothing) {
    GarageController& garage = Open(FreshSave(5000));
    // A reference to the live stats, so the reads of s below follow the purchases.
    const CarStats& s = *garage.shownStats();
    // The step is a tenth of the whole range from minimum to maximum, not a tenth of what is left,
    // so it stays the same from the first purchase to the last.
    const float step = (s.m_maxEngineTorque - s.m_minEngineTorque) / 10.0f;
    for (int i = 1; i <= 10; ++i) {
        garage.IncreaseTorque();
        EXPECT_FLOAT_EQ(s.m_engineTorque, s.m_minEngineTorque + step * static_cast<float>(i));
    }
    EXPECT_NEAR(garage.enginePowerProgressBar->fillAmount, 1.0f, 1e-4f);
    EXPECT_EQ(garage.money, 5000 - 10 * s.statsUpgradePrice);
    garage.IncreaseTorque();
    EXPECT_EQ(garage.money, 5000 - 10 * s.statsUpgradePrice);
    // The wider tolerance leaves room for the rounding that ten added float steps can build up.
    EXPECT_NEAR(Entry(Saved(), s.m_carName)->m_engineTorque, s.m_maxEngineTorque, 1e-2f);
    // Handling takes quarter steps of its range.
    const float before = s.m_wheelStiffness;
    garage.IncreaseHandling();
    EXPECT_FLOAT_EQ(s.m_wheelStiffness, before + (s.m_maxWheelStiffness - s.m_minWheelStiffness) * 0.25f);
    // One quarter step fills the bar to 0.25 only if handling started at its minimum, so this
    // checks the starting point too.
    EXPECT_FLOAT_EQ(garage.handlingProgressBar->fillAmount, 0.25f);
}

TEST_F(Garage, BrowsingStopsAtBothEndsAndShowsTheButtonsOfTheCarShown) {
    GarageController& garage = Open(FreshSave(100));
    ASSERT_EQ(garage.carIndex, 0);
    // Going back from the first car must leave the index at 0 rather than wrap round to the last
    // car.
    garage.GetPrevCar();
    EXPECT_EQ(garage.carIndex, 0);
    EXPECT_TRUE(Shown(garage.selectButton));
    EXPECT_FALSE(Shown(garage.buyButton));
    EXPECT_FALSE(Shown(garage.prevCarButton)) << "no arrow where there is no car to go to";
    EXPECT_TRUE(Shown(garage.nextCarButton));
    // Runs a frame before reading, so the label has had a chance to take the name of the car now
    // shown.
    const auto name = [this] {
        RunFrames(1);
        return Named<UI::Text>(GarageScreen(), GarageScreenLayout::kCarName)->text;
    };
    EXPECT_EQ(name(), "STREAK") << "the car's own name, not its id";

    garage.GetNextCar();
    EXPECT_EQ(garage.carIndex, 1);
    // Comparing the whole list also proves that the first car's model was switched off, not merely
    // that the second was switched on.
    EXPECT_EQ(Active(garage), std::vector<std::string>{garage.cars[1]->name});
    EXPECT_TRUE(Shown(garage.buyButton));
    EXPECT_FALSE(Shown(garage.selectButton));
    EXPECT_FALSE(Shown(garage.upgradesPlaceholder));
    EXPECT_FALSE(Shown(garage.colorsPlaceholderButton));
    EXPECT_EQ(garage.carPriceText->text, MoneyText(garage.shownStats()->price));
    EXPECT_EQ(name(), "BROLLY");
    EXPECT_TRUE(Shown(garage.prevCarButton));
    EXPECT_TRUE(Shown(garage.nextCarButton));

    const int last = static_cast<int>(garage.cars.size()) - 1;
    // Deliberately more calls than there are cars left. With 5 cars, last is 4: from index 1 three
    // calls reach the end, and the other five of the eight must change nothing.
    for (int i = 0; i < 2 * last; ++i) garage.GetNextCar();
    EXPECT_EQ(garage.carIndex, last);
    EXPECT_EQ(Active(garage).size(), 1u);
    EXPECT_FALSE(Shown(garage.nextCarButton));
    // Relies on the last car costing more than the 100 in the save, so that the purchase is
    // refused and the panel opens.
    garage.BuyCar();
    ASSERT_TRUE(Shown(garage.noMoneyCarPlaceholder));
    garage.CloseNoMoneyPlaceholder();
    EXPECT_FALSE(Shown(garage.nextCarButton)) << "closing a panel brings back only the arrows that lead somewhere";
    garage.GetPrevCar();
    EXPECT_EQ(garage.carIndex, last - 1);
    EXPECT_TRUE(Shown(garage.nextCarButton));
}

TEST_F(Garage, UniqueCarsFollowTheFirstCarTheLatestWonFirstAndAreOwned) {
    SaveState save = FreshSave(100);
    // The save lists wins oldest first, and the garage shows them in reverse behind the first car:
    // car11 then car12 in the save becomes car12, car11 on screen, followed by the ordinary cars.
    save.uniqueCars = {"car11", "car12"};
    GarageController& garage = Open(save);
    const std::vector<std::string> names = Names(garage.cars);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{names[0], names[1], names[2], names[3]}),
              (std::vector<std::string>{"sport_1", "car12", "car11", "classic_english"}));
    EXPECT_TRUE(garage.IsOwned(garage.cars[1].get()));
    EXPECT_TRUE(garage.IsOwned(garage.cars[2].get()));
    // The models' order under their parent must agree with the order in cars, not just the list
    // itself.
    EXPECT_EQ(garage.cars[1]->transform().GetSiblingIndex(), 1);
}

TEST_F(Garage, ANewRewardCarIsShownAloneAtIndexOneOnce) {
    SaveState save = FreshSave(100);
    // By the usual order, latest first, car11 would stand at index 1 and car13 at index 2. Finding
    // car13 at index 1 therefore shows that a newly rewarded car is moved ahead of the others.
    save.uniqueCars = {"car13", "car11"};
    Preferences::SetInt(PreferenceKeys::kGotNewRewardedCar, 1);
    Preferences::SetString(PreferenceKeys::kNewRewardedCar, "car13");
    GarageController* garage = &Open(save);
    EXPECT_EQ(garage->carIndex, 1);
    EXPECT_EQ(garage->cars[1]->name, "car13");
    EXPECT_EQ(Active(*garage), std::vector<std::string>{"car13"});
    EXPECT_TRUE(Shown(garage->selectButton));
    // The first visit uses up the flag, which is why opening the same save again goes back to the
    // current car.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kGotNewRewardedCar, -1), 0);

    garage = &Open(save);
    EXPECT_EQ(garage->carIndex, 0) << "the second visit shows the current car";
}

TEST_F(Garage, TheRateUsPanelComesOnlyBeforeSceneFourAndOnlyOnce) {
    struct Visit {
        int lvlIndex;
        bool shown;
    };
    // The order of the visits matters because they share preferences: 3 and 5 show that the
    // neighbouring levels do not bring up the panel, the first 4 does, and the second 4 finds it
    // already shown.
    for (const Visit& visit : {Visit{3, false}, Visit{5, false}, Visit{4, true}, Visit{4, false}}) {
        SCOPED_TRACE(visit.lvlIndex);
        GarageController& garage = Open(FreshSave(100, visit.lvlIndex));
        EXPECT_EQ(Shown(garage.ratePlaceholder), visit.shown);
    }
    // RateUs is not called in this test, so showing the panel is enough to set the mark.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kRated), 1);
}

TEST_F(Garage, MoneyIsShownExactlyWithItsThousandsSeparated) {
    struct Case {
        int32_t money;
        const char* shown;
    };
    // 999 and 1000 sit on either side of the point where the first separator appears.
    for (const Case& c : {Case{999, "999"}, Case{1000, "1,000"}, Case{1500, "1,500"}, Case{12345, "12,345"}}) {
        EXPECT_EQ(Open(FreshSave(c.money)).moneyText->text, c.shown);
    }
}

// The controller's amount drops at once, but the text follows over time. From 1400 with an upgrade
// at 170, the text must lie strictly between 1230 and 1400 halfway and stand at 1,230 by the end.
TEST_F(Garage, TheMoneyCountsToItsNewAmountOverASecondAndEveryStepShows) {
    GarageController& garage = Open(FreshSave(1400));
    garage.IncreaseTorque();
    RunFrames(30);
    std::string digits = garage.moneyText->text;
    // std::stoi stops at the first character that is not a digit, so "1,315" would read as 1 if
    // the comma stayed in.
    std::erase(digits, ',');
    const int halfway = std::stoi(digits);
    EXPECT_LT(halfway, 1400);
    EXPECT_GT(halfway, 1400 - garage.shownStats()->statsUpgradePrice);
    // Together with the first 30 this makes 75 frames, or 1.25 s at 60 frames a second, which is
    // past the one-second count.
    RunFrames(45);
    EXPECT_EQ(garage.moneyText->text, MoneyText(1400 - garage.shownStats()->statsUpgradePrice));
}

TEST_F(Garage, PaintTakesThePickersColourAndASwatchTapSetsThePicker) {
    GarageController& garage = Open(FreshSave(500));
    const CarStats& stats = *garage.shownStats();
    // One swatch per colour, in the same order, is what lets the test match child 1 with
    // m_carColors[1] below.
    ASSERT_EQ(garage.colorsContainer->transform().childCount(), stats.m_carColors.size());
    ExpectNear(garage.colorPicker->color(), stats.m_currentCarColor, "the picker starts on the car's paint");

    garage.ShowColorsPicker();
    SceneObject& swatch = garage.colorsContainer->transform().GetChild(1).sceneObject();
    PointerEventData tap;
    swatch.GetComponent<CarColorButton>()->OnPointerClick(tap);
    ExpectNear(garage.colorPicker->color(), stats.m_carColors[1], "a swatch tap");

    garage.SetCurrentCarColor();
    // The picker's own value is the reference from here on: the model, the save and the next visit
    // must match it exactly, without the tolerance used for the swatch.
    const Color painted = garage.colorPicker->color();
    EXPECT_EQ(PaintOf(*garage.shownCar()), painted);
    EXPECT_EQ(Entry(Saved(), "sport_1")->m_carColor, painted);
    EXPECT_EQ(garage.money, 500 - stats.colorPrice);

    // The next visit paints the model from the save.
    GarageController& again = Open(Saved());
    EXPECT_EQ(PaintOf(*again.shownCar()), painted);
}

// A colour is tried on the car before it is paid for; leaving the panel or the car takes it off.
TEST_F(Garage, AColourIsPreviewedOnTheCarAndKeptOnlyWhenPaidFor) {
    GarageController& garage = Open(FreshSave(500));
    const CarStats& stats = *garage.shownStats();
    // Copied before anything is tried on, so it cannot change along with the stats.
    const Color own = stats.m_currentCarColor;
    const std::function<void(GarageController&)> leave[] = {
        [](GarageController& g) { g.HideColorsPicker(); },
        [](GarageController& g) { g.GetNextCar(); },
    };
    for (const auto& away : leave) {
        garage.ShowColorsPicker();
        PointerEventData tap;
        garage.colorsContainer->transform().GetChild(2).sceneObject().GetComponent<CarColorButton>()->OnPointerClick(tap);
        // The preview reaches the model when a frame runs, not during the tap itself.
        RunFrames(1);
        // Taken from cars[0] and not from shownCar(), because one of the two ways of leaving
        // brings another car into view while this one must still lose the preview.
        SceneObject& car = *garage.cars[0];
        ExpectNear(PaintOf(car), stats.m_carColors[2], "the car wears the swatch tapped");
        EXPECT_EQ(garage.money, 500) << "trying costs nothing";
        away(garage);
        RunFrames(1);
        ExpectNear(PaintOf(car), own, "back in its own paint");
        EXPECT_EQ(Entry(Saved(), "sport_1")->m_carColor, own);
        // Puts the screen back for the next round. After GetNextCar this returns to the first car;
        // after HideColorsPicker the garage is already there and the call does nothing.
        garage.GetPrevCar();
        garage.HideColorsPicker();
    }
}

TEST_F(Garage, BuyingAndUnlockingOwnTheCarAndMakeItTheCurrentOne) {
    GarageController* garage = &Open(FreshSave(2000));
    garage->GetNextCar();
    // Kept as a string because the car shown changes further down.
    const std::string bought = garage->shownCar()->name;
    garage->BuyCar();
    RunFrames(1);
    const std::vector<Color>& colours = garage->shownStats()->m_carColors;
    ASSERT_EQ(garage->colorsContainer->transform().childCount(), colours.size());
    ExpectNear(garage->colorsContainer->transform().GetChild(0).sceneObject().GetComponent<UI::Image>()->color,
               colours[0], "the paint panel offers the bought car's colours");
    EXPECT_TRUE(Shown(garage->selectButton));
    EXPECT_TRUE(Shown(garage->upgradesPlaceholder));
    EXPECT_FALSE(Shown(garage->buyButton));
    SaveState saved = Saved();
    // The purchase itself makes the car current in the save; the select button is not pressed
    // here.
    EXPECT_EQ(saved.currentCarName, bought);
    EXPECT_EQ(saved.m_boughtCars, (std::vector<std::string>{"sport_1", bought}));
    const int32_t left = garage->money;
    garage->BuyCar();
    EXPECT_EQ(garage->money, left) << "an owned car is not bought twice";

    garage->GetNextCar();
    const std::string unlocked = garage->shownCar()->name;
    // Unlocking for an advert gives the same ownership as buying, but the money must stay as it
    // was.
    garage->UnlockCarForAd();
    saved = Saved();
    EXPECT_EQ(saved.currentCarName, unlocked);
    EXPECT_EQ(saved.m_money, left);
    EXPECT_TRUE(Shown(garage->selectButton));

    garage = &Open(saved);
    EXPECT_EQ(garage->shownCar()->name, unlocked);
    EXPECT_TRUE(garage->IsOwned(garage->shownCar()));
}

TEST_F(Garage, ACarUnlockedInTheRacesShopIsOwnedHere) {
    // The race's shop keeps its own record for a car, as JSON under the car's id. Ownership here
    // comes from unlocked being true: van_1 counts as owned although the save does not list it,
    // and suv_1 does not although it has a record. sport_1 is owned through the save alone.
    Preferences::SetString("van_1", R"({"id":"van_1","moneyType":1,"price":1700,"paidPrice":1700,"unlocked":true})");
    Preferences::SetString("suv_1", R"({"id":"suv_1","moneyType":1,"price":900,"paidPrice":0,"unlocked":false})");
    GarageController& garage = Open(FreshSave(100));
    for (const auto& [car, owned] : {std::pair{"van_1", true}, {"suv_1", false}, {"sport_1", true}}) {
        const auto model = std::find_if(garage.cars.begin(), garage.cars.end(), [&](const auto& m) { return m->name == car; });
        ASSERT_NE(model, garage.cars.end()) << car;
        EXPECT_EQ(garage.IsOwned(model->get()), owned) << car;
    }
}

TEST_F(Garage, TheMoneyAdvertPaysThreeHundredIntoTheSave) {
    GarageController& garage = Open(FreshSave(120, 7));
    garage.MoneyRewarded();
    EXPECT_EQ(garage.money, 420);
    const SaveState saved = Saved();
    EXPECT_EQ(saved.m_money, 420);
    // The reward writes the save again, so the level is checked to make sure that adding 300 to
    // 120 did not disturb the rest.
    EXPECT_EQ(saved.lvlIndex, 7);
}

TEST_F(Garage, ClosingTheNoMoneyPanelBringsBackTheButtonsOfTheCarShown) {
    GarageController& garage = Open(FreshSave(0));
    // With no money the upgrade is refused, which is the way this test gets the panel open.
    garage.IncreaseTorque();
    ASSERT_TRUE(Shown(garage.noMoneyPlaceholder));
    garage.CloseNoMoneyPlaceholder();
    EXPECT_FALSE(Shown(garage.noMoneyPlaceholder));
    EXPECT_TRUE(Shown(garage.selectButton));
    EXPECT_TRUE(Shown(garage.upgradesPlaceholder));
    EXPECT_TRUE(Shown(garage.nextCarButton));
}

TEST_F(Garage, RacingSavesTheOwnedCarShownAndLoadsTheSavedLevel) {
    SaveState save = FreshSave(1000, 6);
    // Makes the second car an owned one, so racing with it is allowed to change the current car.
    save.m_boughtCars.push_back("classic_english");
    GarageController& garage = Open(save);
    garage.GetNextCar();
    Click(garage.selectButton);
    RunFrames(1);
    // The saved level index is used directly as the build index of the scene to load.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 6);
    EXPECT_EQ(Saved().currentCarName, "classic_english");
}

// Browsing to a car does not make it current. The level still loads, but since the car at index 1
// is not owned, the save must go on naming sport_1.
TEST_F(Garage, LeavingWithACarForSaleShownKeepsTheCarTheSaveDrives) {
    GarageController& garage = Open(FreshSave(0, 3));
    garage.GetNextCar();
    garage.Continue();
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 3);
    EXPECT_EQ(Saved().currentCarName, "sport_1");
}

// Escape on a desktop does what the phone's back key does.
TEST_F(Garage, TheBackKeyOrEscapeOpensAndClosesTheSettings) {
    auto& keys = Input::UseSource<ScriptedInput>();
    for (const PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android}) {
        // Set before Open, so the garage starts on the platform under test.
        Application::SetPlatform(platform);
        GarageController& garage = Open(FreshSave(100));
        keys.KeyPress(KeyCode::Escape);
        RunFrames(2);
        EXPECT_TRUE(Shown(garage.settingsPlaceholder));
        keys.KeyPress(KeyCode::Escape);
        RunFrames(2);
        EXPECT_FALSE(Shown(garage.settingsPlaceholder));
    }
}

TEST_F(Garage, ADragOnTheFloorTurnsTheTurntableByItsLength) {
    auto& finger = Input::UseSource<ScriptedInput>();
    GarageController& garage = Open(FreshSave(100));
    Transform& turntable = garage.transform();
    // Off every button: the open floor between the top bar and the arrows.
    const Vector2 start{270.0f, 640.0f};
    finger.TouchDown(0, start);
    RunFrames(1);
    EXPECT_TRUE(garage.rotating);
    // Read after the touch has begun, so the turn measured covers the three frames that follow:
    // two moves and the release.
    const float before = turntable.eulerAngles().y;
    finger.TouchMove(0, start + Vector2(30.0f, 0.0f));
    RunFrames(1);
    finger.TouchMove(0, start + Vector2(90.0f, 0.0f));
    RunFrames(1);
    finger.TouchUp(0);
    RunFrames(1);
    EXPECT_FALSE(garage.rotating);
    // 90 pixels of drag at 15 degrees per pixel-second, over two frames of 1/60 s at the race's
    // time scale, less the turntable's own slow turn.
    float turned = turntable.eulerAngles().y - before;
    // The angle wraps at 360. A turn from 350 to 40 reads as -310, and adding 360 gives the true
    // 50.
    if (turned < -180.0f) turned += 360.0f;
    // The two moves are 30 and 60 pixels. At 15 degrees they add 30 * 15 / 60 = 7.5 and 60 * 15 /
    // 60 = 15, together 22.5; the slow turn takes off 15 * 3 / 60 = 0.75. Both parts are then
    // multiplied by the time scale.
    EXPECT_NEAR(turned, 90.0f * garage.sensetivity * kRaceTimeScale / 60.0f - 15.0f * kRaceTimeScale * 3.0f / 60.0f, 1.0f);
}

// A phone opens the store app through its market: link; a desktop cannot, so it gets the
// store's web page of the same app.
TEST_F(Garage, TheLinksOpenTheStorePagesAndThePrivacyPolicy) {
    struct Case {
        PlatformKind platform;
        std::string storePage;
    };
    for (const Case& c : {Case{PlatformKind::Android, "market://details?id="},
                          Case{PlatformKind::Desktop, "https://play.google.com/store/apps/details?id="}}) {
        Application::SetPlatform(c.platform);
        std::vector<std::string> opened;
        // The opener records addresses instead of opening them. It holds a reference to opened,
        // which lives for one round of the loop, so it has to be cleared before the round ends.
        Application::SetUrlOpenerForTests([&](const std::string& url) { opened.push_back(url); });
        GarageController& garage = Open(FreshSave(100));
        garage.RateUs();
        namespace Settings = GarageScreenLayout::SettingsPanel;
        PointerEventData tap;
        // These widgets open their links from a pointer click handler other than UI::Button. The
        // button component is passed over so that it does not react to the tap as well.
        for (const Placement* button : {&Settings::kPromo0, &Settings::kPromo1, &Settings::kPrivacyPage})
            for (const auto& component : Named(GarageScreen(), *button)->components())
                if (auto* handler = dynamic_cast<IPointerClickHandler*>(component.get());
                    handler && !dynamic_cast<UI::Button*>(component.get()))
                    handler->OnPointerClick(tap);
        Click(Named(GarageScreen(), Settings::kPrivacy));
        Click(Named(GarageScreen(), Settings::kRateUs));
        const AppConfig& config = Application::config();
        // The list follows the order of the calls above: RateUs, the two promos, the privacy page
        // widget, then the privacy and rate buttons. The page widget and the privacy button lead
        // to two different policy addresses.
        EXPECT_EQ(opened, (std::vector<std::string>{
                              c.storePage + config.identifier,
                              c.storePage + "com.racer.offroad",
                              c.storePage + "com.racer.parking",
                              config.privacyPolicyUrls.adsPrivacyPolicyUrl,
                              config.privacyPolicyUrls.privacyPolicyUrl,
                              c.storePage + config.identifier,
                          }));
        Application::SetUrlOpenerForTests({});
    }
}

}  // namespace

namespace {

// A person with a mouse: clicks on the screen's buttons where they are drawn.
TEST_F(Garage, TheMouseBuysPaintsAndUpgradesThroughTheScreensButtons) {
    auto& mouse = Input::UseSource<ScriptedInput>();
    GarageController& garage = Open(FreshSave(2000));
    const auto click = [&](const Placement& widget) {
        const SceneObject* button = Named(GarageScreen(), widget);
        // A failed assertion here leaves the lambda but not the test, so later clicks still run.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << widget.name;
        // A button that came where another just was waits out its guard, as a person would.
        while (button->GetComponent<UI::Button>()->guarded()) RunFrames(1);
        // The press goes to the centre of the button as laid out on screen, so a button that is
        // misplaced or covered would fail here, though it would pass when its event is raised
        // directly.
        const Vector2 at = button->GetComponent<InterfaceRect>()->screenRect().center();
        mouse.MouseDown(0, at);
        RunFrames(1);
        mouse.MouseUp(0);
        RunFrames(2);
    };
    namespace Layout = GarageScreenLayout;
    click(Layout::kTorqueButton);
    // The amounts follow one purse: 2000 less 170 for torque is 1830, less 50 for paint is 1780,
    // and less 1500 for the second car is 280.
    EXPECT_EQ(garage.money, 1830);
    click(Layout::kPaintButton);
    EXPECT_TRUE(Shown(garage.colorsPlaceholder));
    // A press on the picker's hue strip a third of the way up: green.
    const Rect strip = garage.colorPicker->strip()->screenRect();
    // The strip runs through the hue circle from bottom to top, so a third of its height is 120
    // degrees, which is green.
    mouse.MouseDown(0, {strip.center().x, strip.y + strip.height / 3.0f});
    RunFrames(1);
    mouse.MouseUp(0);
    RunFrames(1);
    click(Layout::Paint::kPaintButton);
    const Color paint = PaintOf(*garage.shownCar());
    EXPECT_GT(paint.g, paint.r);
    EXPECT_EQ(garage.money, 1780);
    click(Layout::Paint::kClose);
    EXPECT_FALSE(Shown(garage.colorsPlaceholder));
    click(Layout::kNextCarButton);
    click(Layout::kBuyButton);
    EXPECT_EQ(garage.money, 280);
    EXPECT_EQ(Saved().currentCarName, "classic_english");
}

}  // namespace

namespace {

// A race scene put up only to be looked at: nothing of the race may start.
TEST_F(Garage, ThePlayButtonControllerSwitchesOffTheRaceControllerAndTheCountdown) {
    // Written before the scene loads, so the SaveManager in it has a save to start from.
    Write(FreshSave(100));
    Engine::Get().RegisterScene(1, "Backdrop", [](Scene& scene) {
        scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
        scene.CreateSceneObject("GameManager")->AddComponent<GameManager>();
        scene.CreateSceneObject("StartCounter")->AddComponent<StartCounter>();
        // Created last, after the objects it has to switch off.
        scene.CreateSceneObject("Play")->AddComponent<PlayButtonController>();
    });
    Engine::Get().LoadSceneNow(1);
    RunFrames(2);
    EXPECT_FALSE(SceneObject::Find("GameManager"));
    EXPECT_FALSE(SceneObject::Find("StartCounter"));
    // Finding Play shows that the scene did load, so the two failed searches above mean the
    // objects were switched off and not that the scene is empty.
    EXPECT_TRUE(SceneObject::Find("Play"));
}

}  // namespace
