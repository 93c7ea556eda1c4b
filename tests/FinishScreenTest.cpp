/*
 * Follows the screens shown once the player has crossed the line: place and money, the unique car,
 * a new car to claim or skip, level done. A test gets a race from Screen, then raises the finish
 * event or calls UIManager directly, and reads the panels, texts and saved preferences that
 * result. Preferences carry over from one screen to the next, so the test that loops over the
 * buttons clears them after each case.
 */
#include "economy/PreferenceKeys.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "race/Finish.h"
#include "race/GameConstants.h"
#include "scenes/RaceScreenLayout.h"
#include "support/OutcomeRace.h"
#include "support/ScreenWidget.h"
#include "ui/GotMoneyCounter.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The race screen after the player's car has crossed the line, and the screens that follow.
class FinishScreen : public OutcomeRace {
protected:

    // Builds a race with a finish object and returns its interface. Place money scales with
    // moneyForLevel, so it is set before any finish is raised: at 100, first place pays 300.
    UIManager& Screen(int moneyForLevel = 100) {
        GameManager& game = Race(4, 4, 500);
        game.moneyForLevel = moneyForLevel;
        SceneObject::Create("Finish")->AddComponent<Finish>();
        return *game._uiManager;
    }
    // What the finish line does when the player's car arrives in `place`.
    static void PlayerFinishes(int place) {
        // finishCount is the number of cars already in, so place 1 is stored as 0 and place 0 as
        // -1. The event is raised by hand, with no collider involved.
        Finish::instance->finishCount = place - 1;
        Finish::OnDetectEventPlayer.Invoke();
    }
};

TEST_F(FinishScreen, PlaceScreenShowsTrophyPlaceAndMoneyByPlace) {
    // trophy is an index into ui.trophies, and offered is three times paid in each row: second
    // place pays 200 and offers 600. Pay falls from three times the level's money at first place
    // to half of it at sixth; seventh and the out-of-range 0 get it once.
    struct Case {
        int place;
        size_t trophy;
        bool replay;
        const char* offered;
        const char* paid;
    };
    // Place 0, a finish index below the first, gets the back of the field's trophy.
    const Case cases[] = {{1, 0, false, "+900", "300"}, {2, 1, true, "+600", "200"}, {3, 2, true, "+450", "150"},
                          {4, 3, true, "+300", "100"},  {5, 4, true, "+225", "75"},  {6, 4, true, "+150", "50"},
                          {7, 4, true, "+300", "100"},  {0, 4, true, "+300", "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        UIManager& ui = Screen();
        // Taken after the screen is built, so that only this finish is measured.
        const int displays = GotMoneyCounter::instance->count;
        PlayerFinishes(c.place);

        EXPECT_TRUE(ui.placeToFinish->activeSelf());
        EXPECT_EQ(ui.placeCountText->text, std::to_string(c.place));
        EXPECT_TRUE(ui.tropheyPlaceholder->sprite == ui.trophies[c.trophy]);
        EXPECT_EQ(ui.replayButton->activeSelf(), c.replay);
        EXPECT_EQ(ui.moreMoneyText->text, c.offered);
        EXPECT_EQ(GotMoneyCounter::instance->count, displays + 1);
        EXPECT_EQ(Finish::instance->finishCount, 0) << "read and reset";
        EXPECT_FALSE(ui.gameplayStuff->activeSelf());
        // The offer is final at once, but the won sum is compared only after it has had frames to
        // run.
        RunFrames(50);
        EXPECT_EQ(ui.moneyText->text, c.paid);
    }
}

TEST_F(FinishScreen, TheFirstFinishOfTheRunOffersAUniqueCar) {
    UIManager& ui = Screen();
    // The offer hangs on this being the first display of the run, so the count has to be zero
    // beforehand.
    ASSERT_EQ(GotMoneyCounter::instance->count, 0);
    PlayerFinishes(2);
    EXPECT_TRUE(ui.rewardedAdPanel->activeSelf());
    // The picture is found by its position in the panel, so a child inserted before it breaks this
    // check.
    const SceneObject& picture = ui.rewardedAdPanel->transform().GetChild(4).sceneObject();
    EXPECT_EQ(picture.GetComponent<UI::Image>()->sprite.name(), "car11");
}

TEST_F(FinishScreen, AnEarlierRaceScreenNoLongerAnswersTheFinish) {
    Screen();
    GameManager::inst->RestartLevel();
    RunFrames(2);
    // The restarted scene needs a Finish of its own. The event is static and outlives the scene,
    // so a subscription of the old screen would still be called if it were not dropped.
    SceneObject::Create("Finish")->AddComponent<Finish>();
    const int displays = GotMoneyCounter::instance->count;
    PlayerFinishes(1);
    EXPECT_EQ(GotMoneyCounter::instance->count, displays + 1) << "only the live screen counts the money";
    EXPECT_EQ(Finish::OnDetectEventPlayer.listenerCount(), 1u);
}

TEST_F(FinishScreen, LevelDoneOffersTheTwoCoinBonuses) {
    UIManager& ui = Screen();
    GameManager::inst->coinsOnLevel->Add(7);
    ui.ShowLevelIsDone();
    EXPECT_FALSE(ui.placeToFinish->activeSelf());
    EXPECT_FALSE(ui.nitroboosterButton->sceneObject().activeSelf());
    ui.ShowLevelDone();
    EXPECT_TRUE(ui.levelDone->activeSelf());
    // The smaller bonus is 300 plus the 7 coins picked up, and the larger is three times that,
    // 921.
    EXPECT_EQ(ui.manyCoinsText->text, "+921");
    EXPECT_EQ(ui.lessCoinsText->text, "+307");
}

TEST_F(FinishScreen, NewCarOfferSkipsDeclinedCarsAndStartsOverOnceAllAreDeclined) {
    UIManager& ui = Screen();
    const std::vector<std::string> candidates{"van_1", "van_2"};
    // Returns the id on offer, or an empty string when the panel stays closed, so an id left in
    // carToClaim is not mistaken for an offer.
    const auto offered = [&] {
        ui.OfferNewCar(candidates);
        return ui.newCarAvailable->activeSelf() ? ui.carToClaim : std::string();
    };
    EXPECT_EQ(offered(), "van_1");
    ui.OnSkipCar(false);
    EXPECT_TRUE(ui.levelDone->activeSelf());
    // Declined ids are kept in one string, each ended by a line break. The next offer passes over
    // what it finds there.
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::kSkipedCars), "van_1\n");
    EXPECT_EQ(offered(), "van_2");
    ui.OnSkipCar(false);
    EXPECT_EQ(offered(), "van_1") << "every car declined: the list starts over";
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::kSkipedCars), "");

    Preferences::SetString(PreferenceKeys::kSkipedCars, "sport_10\n");
    ui.OfferNewCar({"sport_1", "sport_2"});
    EXPECT_EQ(ui.carToClaim, "sport_2") << "part of a declined id counts as declined";
}

TEST_F(FinishScreen, WithNoCarToOfferTheLevelDoneScreenFollows) {
    UIManager& ui = Screen();
    Preferences::SetString(PreferenceKeys::kSkipedCars, "van_1\n");
    // Takes no candidates, unlike OfferNewCar: the list is drawn up inside.
    ui.ShowNewCar();
    EXPECT_FALSE(ui.newCarAvailable->activeSelf());
    EXPECT_TRUE(ui.levelDone->activeSelf());
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::kSkipedCars), "") << "nothing left to offer clears the list";
}

TEST_F(FinishScreen, ClaimingTakesTheCarAndRecordsIt) {
    UIManager& ui = Screen();
    // A Ref turns false once its object is destroyed, which the last check relies on; a plain
    // pointer could not tell.
    const Ref<SceneObject> raced = &GameManager::inst->currentCar->sceneObject();
    ui.OfferNewCar({"van_1"});
    ui.OnCliamCar();
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::kCurrentCar), "van_1");
    // A claimed car joins the declined ones on the list, which keeps it from being offered again
    // straight away.
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::kSkipedCars), "van_1\n");
    EXPECT_TRUE(ui.levelDone->activeSelf());
    RunFrames(1);
    EXPECT_FALSE(raced) << "the raced car makes way";
}

TEST_F(FinishScreen, ButtonsReachTheirOperations) {
    struct Case {
        const Placement& button;
        std::function<bool(UIManager&, const LogCapture&)> done;
    };
    namespace Layout = RaceScreenLayout;
    // Each entry names a trace its button leaves behind: a flag, a preference, a scene or a panel.
    // The two rewarded offers have nothing to show here, so they are known by the line they log.
    const Case cases[] = {
        {Layout::PlaceScreen::kContinue, [](UIManager&, const LogCapture&) { return GameManager::inst->won; }},
        {Layout::PlaceScreen::kMoreMoney,
         [](UIManager&, const LogCapture& log) { return log.AnyLineContains("no rewarded money offer"); }},
        {Layout::UniqueCar::kGet,
         [](UIManager&, const LogCapture& log) { return log.AnyLineContains("no rewarded unique-car offer"); }},
        {Layout::NewCar::kClaim,
         [](UIManager&, const LogCapture&) { return Preferences::GetString(PreferenceKeys::kCurrentCar) == "van_1"; }},
        {Layout::NewCar::kSkipCar, [](UIManager& ui, const LogCapture&) { return ui.levelDone->activeSelf(); }},
        {Layout::LevelFailed::kGarage,
         [](UIManager&, const LogCapture&) { return ActiveScene() == SceneIndex::kGarage; }},
        {Layout::SkipMenu::kYes, [](UIManager&, const LogCapture&) { return ActiveScene() == SceneIndex::kStartup; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.name);
        UIManager& ui = Screen();
        // Claim and skip need a car on offer before they are pressed.
        ui.OfferNewCar({"van_1"});
        // Opened just before the press, so that lines logged while the screen was built cannot
        // satisfy a case.
        LogCapture log;
        Named<UI::Button>(ui, c.button)->onClick.Invoke();
        RunFrames(1);
        // Two of the cases change the scene, after which ui may refer to a screen that is gone.
        // Only the skip case reads it, and that one stays on the race screen.
        EXPECT_TRUE(c.done(ui, log));
        Preferences::DeleteAll();
    }
}

}  // namespace

namespace {
using PlaceScreenLayout = FinishScreen;
}  // namespace

TEST_F(PlaceScreenLayout, FirstPlaceCentresContinueAndDollarsStayUnderTheUniqueCarOffer) {
    UIManager& ui = Screen();
    PlayerFinishes(1);
    RunFrames(2);
    const InterfaceRect& continueRect = *Named<InterfaceRect>(ui, RaceScreenLayout::PlaceScreen::kContinue);
    const InterfaceRect& rowRect = *Named<InterfaceRect>(ui, RaceScreenLayout::PlaceScreen::kButtons);
    // Two rectangles that were never laid out would both sit at zero and pass the comparison of
    // centres, so a real width is required first.
    ASSERT_GT(rowRect.screenRect().width, 0.0f);
    EXPECT_NEAR(continueRect.screenRect().center().x, rowRect.screenRect().center().x, 1.0f)
        << "no empty half where the replay button would be";

    ui.ShowUniqueCaPanel(Sprite());
    // Called with the panel already open, the order in which new dollars could end up above it.
    ui.UpdateMoneyText(100);
    const Transform& canvas = *ui.rewardedAdPanel->transform().parent();
    EXPECT_EQ(&canvas.GetChild(canvas.childCount() - 1), &ui.rewardedAdPanel->transform())
        << "drawn last, over every flying dollar";
}
