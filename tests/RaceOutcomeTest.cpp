/*
 * Plays the ways a race can end through a live GameManager and checks what reaches the save, the
 * preferences, the screen and the active scene. The fixture's Race starts a race on a save with a
 * given level count, level index and money, and Saved reads the save back. Endings are partly
 * delayed, so tests run frames between the call and the checks; a scene change shows only after a
 * frame has run. The unique-car tests also lean on GotMoneyCounter, whose cursor carries over from
 * one race to the next.
 */
#include "economy/PreferenceKeys.h"
#include "platform/core/Time.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GameConstants.h"
#include "support/OutcomeRace.h"
#include "ui/GotMoneyCounter.h"
#include "vehicle/InputSystem.h"

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// Frames of 1/60 s past the grace after a lost heart.
constexpr int kPastTheGrace = static_cast<int>(HeartLoss::kGrace * 60.0) + 1;

using RaceOutcome = OutcomeRace;

TEST(MoneyForPlace, ScalesTheLevelMoneyByPlace) {
    Engine::Get().Reset();
    struct Case {
        int place;
        int money;
        int paid;
    };
    const Case cases[] = {{1, 100, 300}, {2, 100, 200}, {3, 100, 150}, {4, 100, 100}, {5, 100, 75}, {6, 100, 50},
                          {7, 100, 100}, {9, 100, 100}, {3, 101, 151}, {5, 101, 75},  {6, 101, 50}, {3, 15, 22}};
    // The object is switched off before GameManager is added, so the calculation is tried alone,
    // with no race set up around it.
    SceneObject* object = SceneObject::Create("GameManager");
    object->SetActive(false);
    auto* game = object->AddComponent<GameManager>();
    for (const Case& c : cases) {
        // CalculateMoneyForPlace overwrites moneyForLevel with its result, so each case has to put
        // the level's money back first; a second call for place 1 would otherwise start from 300
        // rather than 100.
        game->moneyForLevel = c.money;
        game->CalculateMoneyForPlace(c.place);
        EXPECT_EQ(game->moneyForLevel, c.paid) << "place " << c.place << " of " << c.money;
    }
    Engine::Get().Reset();
}

TEST_F(RaceOutcome, CoinBonusesFollowTheCoinsPickedUpThenTheLevelEndsAsWon) {
    struct Case {
        void (GameManager::*grab)();
        int bonus;
        bool moreGrabbed;
    };
    // The larger bonus waits for its advert (see RewardedOffers); here the plain one.
    for (const Case c : {Case{&GameManager::OnGrabLessCoins, 307, false}}) {
        SCOPED_TRACE(c.bonus);
        // The wallet holds 50 before the race and 7 coins are picked up in it, so the plain bonus
        // of 300 + 7 must bring the wallet to 357.
        Preferences::SetInt(PreferenceKeys::kCoins, 50);
        GameManager& game = Race(3, 3, 100);
        game.coinsOnLevel->Add(7);
        EXPECT_EQ(game.CalcMoreCoins(), 921);
        EXPECT_EQ(game.CalcLessCoins(), 307);
        // Preset to the opposite of the expected value, so the check below passes only if the grab
        // itself sets the flag.
        game.moreCoinsGrabed = !c.moreGrabbed;

        (game.*c.grab)();
        EXPECT_EQ(game.money->Amount(), 50 + c.bonus);
        EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kCoins, 0), 50 + c.bonus) << "the coin wallet keeps it";
        EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kAddedCoins, 0), c.bonus);
        EXPECT_EQ(game.moreCoinsGrabed, c.moreGrabbed);
        EXPECT_TRUE(game.won);
        // The win moves on after a delay. Ninety frames are 1.5 s of real time, well past the 62
        // frames by which the level is done in the ContinuingCredits test.
        RunFrames(90);
        EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
        EXPECT_EQ(Saved().lvlIndex, 4) << "the level is done and its money paid";
    }
}

TEST_F(RaceOutcome, TheCoinBonusIsPaidOnceHoweverOftenItsChoicesAreTapped) {
    Preferences::SetInt(PreferenceKeys::kCoins, 50);
    GameManager& game = Race(3, 3, 100);
    game.coinsOnLevel->Add(7);
    LogCapture log;
    // The choices stay on screen while the level moves on: taps keep coming.
    game.OnGrabLessCoins();
    game.OnGrabLessCoins();
    // Thirty frames fall inside the delay before the level moves on, so the tap on the larger
    // bonus comes while the race scene is still there.
    RunFrames(30);
    game.OnGrabMoreCoins();
    EXPECT_EQ(game.money->Amount(), 50 + 307);
    EXPECT_EQ(log.Count("OnWin"), 1) << "one ending of the level";
    RunFrames(90);
    EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kCoins, 0), 50 + 307);
    EXPECT_EQ(Saved().lvlIndex, 4) << "advanced once";
    // No place was calculated here, so the level pays its unscaled 100 on top of the 100 in the
    // save. The coin bonus goes to the coin wallet and must not show in this sum.
    EXPECT_EQ(Saved().m_money, 100 + 100) << "the level money credited once";
}

TEST_F(RaceOutcome, SkippingMovesOnToTheNextLevelWithoutItsMoney) {
    struct Case {
        int lvlCount;
        bool inOrder;
    };
    for (const Case c : {Case{3, true}, Case{15, false}}) {
        SCOPED_TRACE(c.lvlCount);
        GameManager& game = Race(c.lvlCount, 3, 500);
        // Raises the pending level money to that of a first place, so money paid by mistake on a
        // skip would show against the 500 in the save.
        game.CalculateMoneyForPlace(1);
        game._uiManager->SkipLevel();
        RunFrames(2);
        EXPECT_EQ(ActiveScene(), SceneIndex::kStartup);
        EXPECT_EQ(Saved().lvlCount, c.lvlCount + 1);
        // From a count of 15 on the next level is drawn at random, so only the count can be
        // foretold there.
        if (c.inOrder) {
            EXPECT_EQ(Saved().lvlIndex, 4);
        }
        EXPECT_EQ(Saved().m_money, 500);
    }
}

TEST_F(RaceOutcome, LevelsGoInOrderToFifteenThenAtRandom) {
    GameManager& game = Race(14, 14, 500);
    // The level pays its unscaled 100, hence 600, and level 15 is the last one reached in order;
    // the calls in the loop below draw at random.
    game.LoadNextLevel();
    SaveManger::SaveState save = Saved();
    EXPECT_EQ(save.lvlIndex, 15);
    EXPECT_EQ(save.lvlCount, 15);
    EXPECT_FALSE(save.reversed);
    EXPECT_EQ(save.m_money, 600);

    std::set<int> levels;
    std::set<bool> directions;
    // No frame runs between the calls, so the scene stays and the same GameManager saves all sixty
    // draws. With even odds, sixty draws reach eight or fewer of fifteen levels, or a single
    // direction, so rarely that the checks below do not fail by chance.
    for (int i = 0; i < 60; ++i) {
        game.LoadNextLevel();
        save = Saved();
        EXPECT_EQ(save.lvlCount, 16 + i);
        levels.insert(save.lvlIndex);
        directions.insert(save.reversed);
    }
    // A std::set is ordered, so its first and last elements are the lowest and highest level
    // drawn.
    EXPECT_GE(*levels.begin(), 1);
    EXPECT_LE(*levels.rbegin(), 15);
    EXPECT_GT(levels.size(), 8u) << "drawn among the fifteen";
    EXPECT_EQ(directions.size(), 2u) << "either direction";
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
}

// A save out of step (level 15 after only 4 levels, or a count at the top of the range) must not
// lead the next start into the garage or the loader for ever, nor wrap the count round.
TEST_F(RaceOutcome, TheNextLevelIsAlwaysARaceLevelAndTheCountStopsAtTheTop) {
    struct Case {
        int lvlCount;
        int lvlIndex;
        // The level index to expect, or -1 where the draw is random and only its range can be
        // checked.
        int nextIndex;
        int nextCount;
    };
    const Case cases[] = {
        {4, 15, 1, 5},   // would have been scene 16, the garage
        {4, 16, 5, 5},   // read as level 4 (from the count), then on to 5
        {3, 99, 4, 4},   // the same
        {3, -2, 4, 4},
        {std::numeric_limits<int32_t>::max(), 3, -1, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lvlCount) + " " + std::to_string(c.lvlIndex));
        GameManager& game = Race(c.lvlCount, c.lvlIndex, 500);
        game.LoadNextLevel();
        const SaveManger::SaveState save = Saved();
        if (c.nextIndex > 0) {
            EXPECT_EQ(save.lvlIndex, c.nextIndex);
        }
        // Checked for each case, the random one included: whatever the save held before, the level
        // it names next must be one that can be raced.
        EXPECT_TRUE(SceneIndex::IsRaceLevel(save.lvlIndex)) << save.lvlIndex;
        EXPECT_EQ(save.lvlCount, c.nextCount);
        RunFrames(1);
        EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
    }
}

TEST_F(RaceOutcome, ContinuingCreditsThePlaceMoneyAndGoesToTheGarageAfterADelay) {
    GameManager& game = Race(4, 4, 500);
    game.CalculateMoneyForPlace(1);
    // Gear and throttle are set forward first, so the -1 checked below can only come from the win.
    InputSystem::SetGear(1.0f);
    InputSystem::SetVert(1.0f);
    LogCapture log;
    game.ContinueOnWin();
    EXPECT_TRUE(log.Contains("OnWin"));
    EXPECT_TRUE(game.won);
    EXPECT_EQ(InputSystem::vert, -1.0f) << "the car brakes";

    // 1.4 s of game time at the race's time scale of 1.5.
    RunFrames(56);
    EXPECT_FALSE(log.Contains("OnLevelDone"));
    EXPECT_EQ(Saved().m_money, 500);
    // Now 62 frames, or 1.55 s of game time: the delay ends somewhere between this and the 1.4 s
    // checked above.
    RunFrames(6);
    EXPECT_TRUE(log.Contains("OnLevelDone"));
    const SaveManger::SaveState save = Saved();
    // First place triples the level's 100, and 500 + 300 = 800.
    EXPECT_EQ(save.m_money, 800);
    EXPECT_EQ(save.lvlIndex, 5);
    EXPECT_EQ(save.lvlCount, 5);
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
    // The input is static and outlives the race, so the throttle is let go for the tests that
    // follow.
    InputSystem::SetVert(0.0f);
}

// The offer reads "+900" beside the place money of 300: the level pays what the screen then shows.
TEST_F(RaceOutcome, TheMoneyAdvertAddsItsOfferToThePlaceMoney) {
    GameManager& game = Race(4, 4, 500);
    game.CalculateMoneyForPlace(1);
    game._uiManager->UpdateMoneyText(game.moneyForLevel);
    // The text counts up to its value over a number of frames; a second is enough for it to settle
    // on 300.
    RunFrames(60);
    ASSERT_EQ(game._uiManager->moneyText->text, "300");
    game.RewardedMoney();
    SaveManger::SaveState save = Saved();
    EXPECT_EQ(save.m_money, 500 + 900) << "the offer is credited at once";
    EXPECT_EQ(save.lvlIndex, kRaceScene);
    EXPECT_EQ(save.lvlCount, 4);
    EXPECT_FALSE(game._uiManager->GetMoreMoneyButton->activeSelf());
    RunFrames(20);
    // std::stoi stops at a thousands comma, so "1,050" would read as 1. The check relies on the
    // count still being below 1,000 after 20 frames.
    const int counting = std::stoi(game._uiManager->moneyText->text);
    EXPECT_GT(counting, 300) << "counts on from the place money";
    RunFrames(40);
    EXPECT_EQ(game._uiManager->moneyText->text, "1,200");

    // The 900 is already in the save, so the end of the level adds only the place money of 300:
    // 500 + 900 + 300 = 1,700.
    game.LoadNextLevel();
    save = Saved();
    EXPECT_EQ(save.m_money, 500 + 900 + 300);
    EXPECT_EQ(save.lvlIndex, kRaceScene + 1);
}

TEST_F(RaceOutcome, LeavingForTheGarageForfeitsTheLevelMoney) {
    GameManager& game = Race(6, 9, 500);
    game.CalculateMoneyForPlace(1);
    // Moved off 1.5 beforehand, so the check below shows that LoadGarage sets the time scale
    // itself.
    Time::timeScale = 1.0f;
    game.LoadGarage();
    const SaveManger::SaveState save = Saved();
    EXPECT_EQ(save.m_money, 500);
    // The save began with index 9; leaving writes the index of the scene being raced in its place.
    EXPECT_EQ(save.lvlIndex, kRaceScene) << "this level is played again";
    EXPECT_EQ(save.lvlCount, 6);
    EXPECT_TRUE(save.reversed);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.5f);
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
}

TEST_F(RaceOutcome, RestartReloadsTheRace) {
    // Held as a Ref because the reload destroys this GameManager: the Ref then tests false, where
    // a plain reference would dangle.
    const Ref<GameManager> before = Race(2, 2, 100);
    before->RestartLevel();
    RunFrames(2);
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), kRaceScene);
    EXPECT_TRUE(GameManager::inst);
    EXPECT_EQ(Saved().m_money, 100);
}

// The unique-car offers, as the finish handler makes them: one money display, then OnWin.
class UniqueCarOffer : public OutcomeRace {
protected:
    // The car the panel shows, or "" when it stays closed.
    std::string Offer() {
        UIManager& ui = *GameManager::inst->_uiManager;
        // A panel left open by an earlier call would read as a new offer, so it is closed before
        // the money display is counted.
        ui.CloseRewardedAdPanel();
        GotMoneyCounter::instance->AddToCount();
        GameManager::inst->OnWin();
        if (!ui.rewardedAdPanel->activeSelf()) return "";
        // The car's picture is the panel's fifth child, and its sprite carries the car's name. A
        // change in the order of the panel's children has to be followed here.
        return ui.rewardedAdPanel->transform().GetChild(4).sceneObject().GetComponent<UI::Image>()->sprite.name();
    }
    static int Cursor() { return GotMoneyCounter::instance->currentCarCount; }
};

TEST_F(UniqueCarOffer, EveryOtherDisplayOffersTheNextCarAndClaimingGrantsTheCarShown) {
    Race(4, 4, 500);
    // Offers come on odd counts, so the tests need to start from zero: the first display makes the
    // count 1 and offers, the second makes it 2 and does not.
    ASSERT_EQ(GotMoneyCounter::instance->count, 0);
    EXPECT_EQ(Offer(), "car11");
    EXPECT_EQ(Cursor(), 1);
    EXPECT_EQ(Offer(), "") << "the second display makes no offer";
    // A new race on the same counter: its display is the third, an odd one, and the cursor still
    // stands at 1, which is car12.
    GameManager& game = Race(4, 4, 500);
    EXPECT_EQ(Offer(), "car12") << "car11 was not claimed";
    EXPECT_EQ(Cursor(), 2);

    // car11 is still to win and comes first in the list, so a grant that ignored the picture would
    // give car11 here.
    game.UniqueCarRewarded();
    const SaveManger::SaveState save = Saved();
    EXPECT_EQ(save.uniqueCars, std::vector<std::string>{"car12"}) << "the car pictured, not the first not won";
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::kNewRewardedCar), "car12");
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kGotNewRewardedCar, 0), 1);
    EXPECT_FALSE(game._uiManager->rewardedAdPanel->activeSelf());
    EXPECT_EQ(save.lvlCount, 5) << "and the next level follows";
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
}

TEST_F(UniqueCarOffer, ARaceOffersACarOnceHoweverOftenItsMoneyShows) {
    Race(4, 4, 500);
    EXPECT_EQ(Offer(), "car11");
    EXPECT_EQ(Offer(), "");
    // The count is 3 and the cursor stands on car12, so only the offer already made in this race
    // holds this one back.
    EXPECT_EQ(Offer(), "") << "an odd count again, in the same race";
    UIManager& ui = *GameManager::inst->_uiManager;
    ui.ShowLevelIsDone();
    EXPECT_FALSE(ui.rewardedAdPanel->activeSelf()) << "the level-done screen does not offer again";
    EXPECT_EQ(Cursor(), 1);
}

TEST_F(UniqueCarOffer, ACursorOnAWonCarMovesToTheNextCarStillToWin) {
    Race(4, 4, 500, {"car11", "car12", "car13", "car14"});
    // Index 3 is car14, which is won. The search goes on to car15 at index 4 and leaves the cursor
    // there, while an unwon car at the cursor would have moved it one further.
    GotMoneyCounter::instance->currentCarCount = 3;
    EXPECT_EQ(Offer(), "car15");
    EXPECT_EQ(Cursor(), 4) << "the cursor stays on the car shown";
}

TEST_F(UniqueCarOffer, NoOfferPastTheListOrWithEveryCarWon) {
    Race(4, 4, 500);
    // Eight cars fill the indexes 0 to 7, so 8 is the first position past the list.
    GotMoneyCounter::instance->currentCarCount = 8;
    LogCapture log;
    EXPECT_EQ(Offer(), "");
    EXPECT_EQ(Cursor(), 0) << "the list starts over";
    EXPECT_TRUE(log.Contains("AGA1"));
    EXPECT_FALSE(log.Contains("AGA2"));

    Engine::Get().Reset();
    Race(4, 4, 500, {"car11", "car12", "car13", "car14", "car15", "car16", "car17", "car18"});
    // A second capture, begun after the first half logged AGA1, so that the old mark is not taken
    // for a new one.
    LogCapture allWon;
    EXPECT_EQ(Offer(), "");
    EXPECT_FALSE(allWon.Contains("AGA1"));
    // With no car left to grant, the claim must neither add a ninth entry nor move on to the next
    // level.
    GameManager::inst->UniqueCarRewarded();
    EXPECT_EQ(Saved().uniqueCars.size(), 8u);
    EXPECT_EQ(Saved().lvlCount, 4) << "nothing granted, nothing loaded";
}

TEST_F(RaceOutcome, HeartsLostToBumpsFailTheLevelUnlessItIsWon) {
    struct Case {
        const char* what;
        bool hasHearts;
        bool won;
        bool failed;
    };
    for (const Case c : {Case{"hearts", true, false, true}, Case{"hearts, race won", true, true, false},
                         Case{"no hearts", false, false, false}}) {
        SCOPED_TRACE(c.what);
        GameManager& game = Race(4, 4, 500);
        game.hasHearts = c.hasHearts;
        // Only the flag is set and OnWin is not called, so no delayed scene change cuts the bumps
        // short.
        game.won = c.won;
        UIManager& ui = *game._uiManager;
        LogCapture log;
        for (int bump = 1; bump <= 3; ++bump) {
            EXPECT_FALSE(ui.levelFailed->activeSelf()) << "before bump " << bump;
            game.OnCarCollition();
            // Waits out the grace after each bump, as the next one could not cost a heart before
            // it ends. Three bumps then use up the three hearts, and the failed panel may open
            // only on the last.
            RunFrames(kPastTheGrace);
        }
        EXPECT_EQ(log.Count("OnCarCollition"), 3);
        EXPECT_EQ(ui.levelFailed->activeSelf(), c.failed);
        if (!c.hasHearts) {
            EXPECT_FALSE(log.Contains("hearts amount")) << "a level without hearts only logs the bumps";
            EXPECT_FALSE(log.Contains("OnLoose"));
            continue;
        }
        EXPECT_EQ(game.heartsAmount, 0);
        EXPECT_TRUE(log.Contains("hearts amount 0"));
        EXPECT_TRUE(log.Contains("OnLoose"));
        for (const Ref<UI::Image>& heart : ui.hearts) EXPECT_FALSE(heart->sceneObject().activeSelf());
        // A race already won still loses its hearts and logs OnLoose, but it neither stops nor
        // shows the failed panel.
        EXPECT_EQ(game.RaceStopped(), c.failed);
    }
}

TEST_F(RaceOutcome, AnInstantFailVolumeLosesOnlyOnLevelsWithHearts) {
    for (const bool hearts : {true, false}) {
        SCOPED_TRACE(hearts ? "hearts" : "no hearts");
        GameManager& game = Race(4, 4, 500);
        game.hasHearts = hearts;
        LogCapture log;
        game.InstantLose();
        EXPECT_TRUE(log.Contains("InstantLose"));
        EXPECT_EQ(game._uiManager->levelFailed->activeSelf(), hearts);
        EXPECT_EQ(log.Contains("OnLoose"), hearts);
        // One call takes all three hearts at once; without hearts on the level the amount stays at
        // 3.
        EXPECT_EQ(game.heartsAmount, hearts ? 0 : 3) << "every heart left, never below none";
    }
}

}  // namespace
