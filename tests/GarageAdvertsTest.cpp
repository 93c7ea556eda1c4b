/*
 * Runs the garage with the advert services switched on and checks what adverts do there and which
 * ones may be shown. Each test opens the garage from a save with a chosen amount of money, and
 * StartAdverts decides through the fill rate whether an advert will be ready. Results are read
 * from the save, the active scene, the analytics outbox on disk or the panel titles. Where a test
 * needs the house adverts, it registers them before the first one is chosen.
 */
#include "ads/AdsServiceProvider.h"
#include "ads/GoogleInterstitialAd.h"
#include "ads/GoogleRewarded.h"
#include "analytics/AnalyticsReporter.h"
#include "economy/SaveManager.h"
#include "garage/GarageController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "scenes/HouseAdverts.h"
#include "support/EngineTest.h"
#include "support/GarageFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The garage's half of the advert offers, with the advert services started as at start-up.
class GarageAdverts : public EngineTest, public GarageFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenDataFolder();
        RegisterGarage();
    }
    void TearDown() override {
        // The engine goes first, so that the garage and the adverts are gone before the data
        // folder is closed.
        EngineTest::TearDown();
        CloseDataFolder();
    }
    // A fill of 1 makes an advert available and 0 leaves none. Ten frames last about 0.17 seconds,
    // longer than the 0.1 second load delay, so loading has been settled on return.
    static void StartAdverts(float fill) {
        AdNetwork::Get().SetSettings({.fill = fill, .loadLatencySeconds = 0.1f, .watch = AdWatch::ToEnd});
        AdsServiceProvider::Initialize();
        RunFrames(10, kFrame);
    }
    // Steps the engine directly and is static so that StartAdverts can use it.
    static void RunFrames(int count, float frameTime) {
        for (int i = 0; i < count; ++i) Engine::Get().Frame(frameTime);
    }
};

TEST_F(GarageAdverts, TheUniqueCarAdvertInTheGarageOwnsTheCarShownAndLeavesTheRaceAlone) {
    // With no money in the save, the car can only become owned through the advert.
    GarageController& garage = Open(FreshSave(0));
    // Moves off the car the player already owns to one that is still for sale.
    garage.GetNextCar();
    const std::string shown = garage.shownCar()->name;
    auto* offer = SceneObject::Create("UniqueCarOffer")->AddComponent<GoogleRewarded>();
    StartAdverts(1.0f);
    offer->ShowCarAd();
    // Runs half a second past the point at which the reward falls due, so rounding to whole frames
    // cannot end the advert too early.
    RunFrames(static_cast<int>((HouseAdPanel::kRewardSeconds + 0.5f) / kFrame), kFrame);
    EXPECT_EQ(Saved().currentCarName, shown);
    EXPECT_TRUE(garage.IsOwned(garage.shownCar()));
    // No race is loaded, so the reward has to work without a GameManager.
    EXPECT_FALSE(GameManager::inst);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), SceneIndex::kGarage);
}

// With no interstitial ready the garage goes on at once, reporting its exit.
TEST_F(GarageAdverts, TheInterstitialFromTheGarageWithNoAdvertReadyContinuesAtOnce) {
    AnalyticsClient::Start(dataDir_.string(), AppConfig::Analytics{});
    // Answers the dependency check at once, so the analytics can send without waiting for a real
    // one.
    AnalyticsClient::SetDependencyCheckForTests([](std::function<void(DependencyStatus)> done) {
        done(DependencyStatus::Available);
    });
    SceneObject::Create("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
    Open(FreshSave(0, 5));
    auto* interstitial = SceneObject::Create("InterstitialAd")->AddComponent<GoogleInterstitialAd>();
    StartAdverts(0.0f);
    interstitial->ShowInterstitial();
    RunFrames(1, kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 5);
    std::vector<std::string> sent;
    // Reads the events back from the outbox file. Comparing the whole list proves that the exit is
    // reported once and that nothing else is.
    for (const AnalyticsOutbox::Line& line :
         AnalyticsOutbox(AnalyticsClient::OutboxPath(dataDir_.string()), 100).After(0, 100))
        sent.push_back(nlohmann::json::parse(line.text)["name"]);
    EXPECT_EQ(sent, std::vector<std::string>{"Exit garage"});
    // The check belongs to the class, not to this test, so it is cleared here to keep it from
    // reaching later tests.
    AnalyticsClient::SetDependencyCheckForTests({});
}

// The house adverts fit the moment they are shown: never an owned car, never the garage to
// someone in it, and no panel twice in one scene while another fits.
TEST_F(GarageAdverts, HouseAdvertsNeverShowAnOwnedCarNorTheGarageInItNorRepeatInAScene) {
    SaveManger::SaveState save = FreshSave(100);
    save.m_boughtCars.push_back("van_1");
    Open(save);
    HouseAdverts::Register();
    // Each call to Choose counts as a showing, so the titles come out in the order the player
    // would meet them.
    const auto titles = [](int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) shown.push_back(AdNetwork::Get().Choose(AdFormat::Interstitial, {}).title);
        return shown;
    };
    // Eight cars for sale and four "new levels" panels fit here.
    const std::vector<std::string> inGarage = titles(12);
    // Eight cars with a title each and one title shared by four panels make 9 different titles.
    // Adding the 3 extra copies gives the 12 that were drawn.
    EXPECT_EQ(std::set<std::string>(inGarage.begin(), inGarage.end()).size() + 3, inGarage.size())
        << "the four new-levels panels read alike; nothing else repeats";
    for (const std::string& title : inGarage) {
        EXPECT_NE(title, "BREAD BOX") << "owned";
        EXPECT_NE(title, "STREAK") << "owned";
        EXPECT_NE(title, "THE GARAGE") << "to someone in the garage";
    }
    // Checks that a car still for sale does come up, so the exclusions above are not met by
    // leaving out every car.
    EXPECT_EQ(std::count(inGarage.begin(), inGarage.end(), "BROLLY"), 1);

    Engine::Get().LoadSceneNow(3);
    // Leaving the garage makes its own panel fit again. Twenty picks are more than the twelve
    // panels from before plus that one, so it has room to appear.
    const std::vector<std::string> inRace = titles(20);
    EXPECT_NE(std::find(inRace.begin(), inRace.end(), "THE GARAGE"), inRace.end());
    EXPECT_EQ(std::count(inRace.begin(), inRace.end(), "BREAD BOX"), 0);
}

// The banner stays up across scenes and picks its panel again in each: a car bought in the
// garage is not advertised once the player races on.
TEST_F(GarageAdverts, TheBannerStopsAdvertisingACarOnceItIsBought) {
    // Registered before the banner starts, so its first panel already comes from the house
    // adverts.
    HouseAdverts::Register();
    GarageController& garage = Open(FreshSave(5000));
    StartAdverts(1.0f);
    const Ref<SceneObject> strip = AdsServiceProvider::_bannerAd->_ad->strip();
    ASSERT_TRUE(strip);
    // Looks the text up on every call, so it reads the panel on show at that moment, even after a
    // change of scene.
    const auto title = [&] { return strip->transform().Find("Banner/Title")->sceneObject().GetComponent<UI::Text>()->text; };
    ASSERT_EQ(title(), "BROLLY") << "the first car for sale";
    // The next car is the first one for sale, the same car the banner is showing. Buying it and
    // going on makes that panel out of date.
    garage.GetNextCar();
    garage.BuyCar();
    garage.Continue();
    RunFrames(2, kFrame);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_NE(title(), "BROLLY");
    // An empty title would also differ from "BROLLY", so this makes sure that another panel has
    // really taken its place.
    EXPECT_FALSE(title().empty());
}

}  // namespace
