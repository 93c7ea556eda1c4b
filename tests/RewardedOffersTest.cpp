/*
 * Checks what the advert offers of a race pay when an advert is watched to the end, closed early
 * or not available. AdvertRace writes a save file, builds a race with the offer components and
 * starts the adverts; a test then takes an offer, runs frames until the advert is over and
 * compares the preferences, the save file and the scene. The engine and the adverts are shared by
 * all races of a test, so the tests that rebuild the race with another fill reset both first.
 */
#include "economy/Money.h"
#include "ads/AdsServiceProvider.h"
#include "ads/GoogleAdMoneyReward.h"
#include "ads/GoogleInterstitialAd.h"
#include "ads/GoogleRewarded.h"
#include "ads/OnLevelLoadAd.h"
#include "ads/RewardedNitro.h"
#include "ads/RewardedRocket.h"
#include "ads/RewardedShield.h"
#include "economy/PreferenceKeys.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/OutcomeRace.h"
#include "race/GameConstants.h"
#include "ui/GotMoneyCounter.h"

#include <functional>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough for a rewarded advert to load, count down and close on its own.
constexpr int kWatchFrames = static_cast<int>((HouseAdPanel::kRewardSeconds + 0.5f) / kFrame);

// A race of OutcomeRace with the race scene's advert offers, the adverts started as at start-up.
class RewardedOffers : public OutcomeRace {
protected:
    // The adverts are reset before the base class does its own teardown of the race.
    void TearDown() override {
        AdsServiceProvider::Reset();
        OutcomeRace::TearDown();
    }

    // The settings go in before Initialize, so the first load already follows the given fill and
    // watch mode. With fill 1 an advert loads; with fill 0 there is none to show.
    GameManager& AdvertRace(AdWatch watch = AdWatch::ToEnd, float fill = 1.0f) {
        // The balance of 500 is the base that the money tests below add to.
        File::WriteAllText((dataDir / "Save.txt").string(),
                           R"({"currentCarName":"sport_1","lvlCount":4,"lvlIndex":1,"m_money":500})");
        // An offer can leave the race for another scene, which must be registered by then: the
        // unique car test ends in the garage.
        for (const int scene : {SceneIndex::kStartup, SceneIndex::kGarage})
            Engine::Get().RegisterScene(scene, "Scene" + std::to_string(scene), [](Scene& s) {
                s.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
            });
        GameManager& game = LoadRace(0, [](GameManager& manager) {
            manager.sceneIndex = kRaceScene;
            SceneObject& offers = *manager.sceneObject().CreateChild("RewardedOffers");
            offers.AddComponent<GoogleRewarded>();
            offers.AddComponent<GoogleAdMoneyReward>();
            offers.AddComponent<RewardedNitro>();
            offers.AddComponent<RewardedRocket>();
            offers.AddComponent<RewardedShield>();
            SceneObject::Create("InterstitialAd")->AddComponent<GoogleInterstitialAd>();
            SceneObject::Create("OnLevelLoadAd")->AddComponent<OnLevelLoadAd>();
            // The sprite names run from car11 to car18 and matter, because the name of a granted
            // sprite is what the save lists as a unique car.
            for (int n = 11; n <= 18; ++n)
                manager.uniqueCarSprites.push_back(
                    std::make_shared<Sprite>(Sprite::Create(::Image(4, 4), "car" + std::to_string(n))));
        });
        AdNetwork::Get().SetSettings({.fill = fill, .loadLatencySeconds = 0.1f, .watch = watch});
        AdsServiceProvider::Initialize();
        // Ten frames are about 0.17 s, longer than the load latency of 0.1 s, so an advert is
        // ready when the caller goes on.
        RunFrames(10, kFrame);
        return game;
    }
    static HouseAdPanel* Panel() { return FindComponent<HouseAdPanel>(); }
};

// Holds functions and not pointers to the component and the button, because these are built anew
// with each race and have to be looked up in the current one.
struct PowerUpCase {
    const char* key;
    std::function<void()> showAd;
    std::function<Ref<UI::Button>(UIManager&)> button;
};

TEST_F(RewardedOffers, AWatchedPowerUpAdvertTakesTheStockFromZeroToTwo) {
    const PowerUpCase cases[] = {
        {"Nitro", [] { FindComponent<RewardedNitro>()->ShowNitroAd(); },
         [](UIManager& ui) { return ui.nitroboosterButton; }},
        {"Rocket", [] { FindComponent<RewardedRocket>()->ShowRocketAd(); },
         [](UIManager& ui) { return ui.rocketButton; }},
        {"Shield", [] { FindComponent<RewardedShield>()->ShowShieldAd(); },
         [](UIManager& ui) { return ui.invisibilityButton; }},
    };
    for (const PowerUpCase& c : cases) {
        for (const float fill : {0.0f, 1.0f}) {
            Engine::Get().Reset();
            AdsServiceProvider::Reset();
            // The stock is set to zero before the race is built, so that the button comes up
            // showing its advert offer.
            Preferences::SetInt(c.key, 0);
            GameManager& game = AdvertRace(AdWatch::ToEnd, fill);
            Transform& button = c.button(*game._uiManager)->transform();
            ASSERT_TRUE(button.GetChild(1).sceneObject().activeSelf()) << c.key << ": the advert offer shows at zero";
            c.showAd();
            RunFrames(kWatchFrames, kFrame);
            const int expected = fill > 0.0f ? 2 : 0;
            EXPECT_EQ(Preferences::GetInt(c.key, 0), expected) << c.key << ", fill " << fill;
            // Child 0 of the button shows the stock and child 1 the advert offer, so exactly one
            // of them is active.
            EXPECT_EQ(button.GetChild(0).sceneObject().activeSelf(), expected > 0) << c.key;
            EXPECT_EQ(button.GetChild(1).sceneObject().activeSelf(), expected == 0) << c.key;
            if (expected > 0) {
                EXPECT_EQ(button.GetChild(0).sceneObject().GetComponentInChildren<UI::Text>(true)->text, "2");
            }
        }
    }
}

TEST_F(RewardedOffers, ThePlaceScreensMoneyOfferPaysThreeTimesThePlaceMoney) {
    GameManager& game = AdvertRace();
    game.CalculateMoneyForPlace(1);
    const int placeMoney = game.moneyForLevel;
    game._uiManager->GetMoreMoney();
    EXPECT_TRUE(Panel());
    RunFrames(kWatchFrames, kFrame);
    EXPECT_EQ(game.moneyForLevel, placeMoney) << "still credited when the level is left";
    // The offer pays on top of the place money, which stays in moneyForLevel. With a place money
    // of 100 the save would go from 500 to 800.
    EXPECT_EQ(Saved().m_money, 500 + 3 * placeMoney);
    EXPECT_FALSE(game._uiManager->GetMoreMoneyButton->activeSelf());
}

TEST_F(RewardedOffers, AnAdvertClosedEarlyPaysNothing) {
    GameManager& game = AdvertRace(AdWatch::CloseEarly);
    game.CalculateMoneyForPlace(1);
    const int placeMoney = game.moneyForLevel;
    game._uiManager->GetMoreMoney();
    // Runs as long as a full watch would take, so that a late payment would show up too.
    RunFrames(kWatchFrames, kFrame);
    EXPECT_FALSE(Panel());
    EXPECT_EQ(game.moneyForLevel, placeMoney);
    EXPECT_EQ(Saved().m_money, 500);
}

TEST_F(RewardedOffers, TheLargerCoinBonusPaysOnlyForAnAdvertWatchedToTheEnd) {
    struct Case {
        AdWatch watch;
        int paid;
    };
    // The advert pays 921, three times the 307 of the plain choice.
    for (const Case c : {Case{AdWatch::ToEnd, 921}, Case{AdWatch::CloseEarly, 0}}) {
        SCOPED_TRACE(c.paid);
        // Both passes start from this balance of 50, so it is set again before each race.
        Preferences::SetInt(PreferenceKeys::kCoins, 50);
        GameManager& game = AdvertRace(c.watch);
        game.money = game.sceneObject().AddComponent<Money>(Money::MoneyType::Coins, 0, true);
        game.coinsOnLevel = game.sceneObject().AddComponent<Money>(Money::MoneyType::CoinsOnLevel, 0, false);
        // Gives the two new Money components a frame before coins are added to the level.
        RunFrames(1, kFrame);
        game.coinsOnLevel->Add(7);
        game.OnGrabMoreCoins();
        EXPECT_EQ(game.money->Amount(), 50) << "nothing before the advert";
        EXPECT_TRUE(Panel());
        RunFrames(kWatchFrames, kFrame);
        EXPECT_EQ(game.money->Amount(), 50 + c.paid);
        EXPECT_EQ(game.won, c.paid > 0);
        if (c.paid > 0) continue;
        // Closed early: the plain choice is still there and pays at once.
        game.OnGrabLessCoins();
        EXPECT_EQ(game.money->Amount(), 50 + 307);
    }
}

TEST_F(RewardedOffers, TheUniqueCarAdvertGrantsTheCarAndGoesToTheGarage) {
    GameManager& game = AdvertRace();
    game._uiManager->ShowUniqueCaPanel(Sprite());
    game._uiManager->GetUniqueCar();
    RunFrames(kWatchFrames, kFrame);
    // The panel was given an empty sprite, yet the car granted is car11, the first in the list set
    // up by AdvertRace.
    EXPECT_EQ(Saved().uniqueCars, std::vector<std::string>{"car11"});
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::kNewRewardedCar, ""), "car11");
    EXPECT_FLOAT_EQ(Time::timeScale, 1.5f);
    EXPECT_EQ(ActiveScene(), SceneIndex::kGarage);
}

// Restart from the settings goes through an interstitial advert: with one ready the race is
// reloaded as it starts showing, without one at once; either way as the saved level.
TEST_F(RewardedOffers, TheInterstitialRestartsTheRaceWhetherOrNotAnAdvertShows) {
    for (const float fill : {1.0f, 0.0f}) {
        Engine::Get().Reset();
        AdsServiceProvider::Reset();
        // The reference turns false once its object is destroyed, which shows that the old race is
        // gone and not merely hidden.
        const Ref<GameManager> before = &AdvertRace(AdWatch::Person, fill);
        FindComponent<OnLevelLoadAd>()->ShowInterstitial();
        RunFrames(3, kFrame);
        EXPECT_FALSE(before) << "fill " << fill;
        ASSERT_TRUE(GameManager::inst);
        EXPECT_EQ(ActiveScene(), kRaceScene);
        EXPECT_EQ(Saved().lvlIndex, kRaceScene);
        EXPECT_EQ(static_cast<bool>(Panel()), fill > 0.0f) << "the race starts while the advert is on screen";
        EXPECT_EQ(FindComponents<GoogleInterstitialAd>().size(), 1u) << "the kept copy gives way to the new one";
    }
}

}  // namespace
