/*
 * Checks how the advert services load, show, pay and ask for the next advert, against the
 * in-process AdNetwork. Each test sets the network's fill, latency, failure rate and viewer,
 * starts the services, and then steps frames by hand so that loads and events arrive. Results are
 * read from three places: counters in the callbacks, the network's request count, and the
 * HouseAdPanel in the scene. The services are static, so they are reset around every test.
 */
#include "ads/AdsServiceProvider.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRect.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Seconds of one simulated frame; the frame counts below are worked out from it.
constexpr float kFrame = 1.0f / 60.0f;

class AdsServiceProviderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Service state is static and would otherwise carry over from an earlier test.
        AdsServiceProvider::Reset();
        Application::SetConfig(AppConfig{});
        SceneObject::Create("Ground");
    }
    void TearDown() override {
        AdsServiceProvider::Reset();
        Application::ResetForTests();
        EngineTest::TearDown();
    }

    // Latency 0.1 s; a person at the screen unless a test says otherwise.
    static AdNetwork& Network(AppConfig::AdNetwork settings = {.loadLatencySeconds = 0.1f, .watch = AdWatch::Person}) {
        AdNetwork& network = AdNetwork::Get();
        network.SetSettings(settings);
        return network;
    }
    // Ten frames are about 0.17 s, enough to pass the 0.1 s latency the tests use.
    static void WaitForLoads() { RunFrames(10, kFrame); }
    static HouseAdPanel* Panel() { return FindComponent<HouseAdPanel>(); }
    // Both accessors dereference the service pointer, so call them after Initialize.
    static RewardedAdService& Rewarded() { return *AdsServiceProvider::_rewardedAd; }
    static InterstitialAdService& Interstitial() { return *AdsServiceProvider::_interstitialAd; }
};

TEST_F(AdsServiceProviderTest, StartUpAsksForRewardedThenInterstitialThenBanner) {
    AdNetwork& network = Network();
    AdsServiceProvider::Initialize();
    const AppConfig::AdUnits units;
    // Comparing whole vectors pins the order of the requests and rules out extra ones.
    EXPECT_EQ(network.requests(), (std::vector<AdNetwork::Requested>{{AdFormat::Rewarded, units.rewarded, true},
                                                                      {AdFormat::Interstitial, units.interstitial, true},
                                                                      {AdFormat::Banner, units.banner, true}}));

    WaitForLoads();
    EXPECT_TRUE(Rewarded()._isAdLoaded);
    EXPECT_TRUE(Interstitial()._isAdLoaded);
    // The banner is shown at once, 320 x 50 units at the bottom centre.
    const Ref<SceneObject> strip = AdsServiceProvider::_bannerAd->_ad->strip();
    ASSERT_TRUE(strip);
    const InterfaceRect& rect = InterfaceRect::Of(strip->transform().GetChild(0).sceneObject());
    // Three times the 320 x 50 size in each direction.
    EXPECT_EQ(rect.sizeDelta(), Vector2(960.0f, 150.0f));
    EXPECT_EQ(rect.anchorMin(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(rect.anchoredPosition(), Vector2::zero);
}

TEST_F(AdsServiceProviderTest, InterstitialWithNothingLoadedGoesOnAtOnceAndAsksForOneAdvert) {
    // A fill of 0 makes every load come back empty, so the service is started but has nothing to
    // show.
    AdNetwork& network = Network({.fill = 0.0f, .loadLatencySeconds = 0.1f, .watch = AdWatch::Person});
    AdsServiceProvider::Initialize();
    WaitForLoads();
    ASSERT_FALSE(Interstitial()._isAdLoaded);
    const int before = network.requestCount();
    int ran = 0;
    AdsServiceProvider::ShowInterstitialAd([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(network.requestCount(), before + 1);
    WaitForLoads();
    // The load asked for by the show has ended by now; its result must not run the continuation a
    // second time.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Panel());
}

TEST_F(AdsServiceProviderTest, InterstitialContinuationRunsWhenTheAdvertShows) {
    AdNetwork& network = Network();
    AdsServiceProvider::Initialize();
    WaitForLoads();
    // Kept here because the service moves on to its next advert once this one is shown, and the
    // old one is checked below.
    const std::shared_ptr<InterstitialAd> shown = Interstitial()._ad;
    int ran = 0;
    AdsServiceProvider::ShowInterstitialAd([&] { ++ran; });
    ASSERT_TRUE(Panel());
    EXPECT_EQ(ran, 0) << "the shown event comes with the next frame";
    // Taken after the show and before the frame that delivers the shown event, so the rise of one
    // belongs to that event.
    const int before = network.requestCount();
    RunFrames(1, kFrame);
    EXPECT_EQ(ran, 1);
    // The next one is asked for while this one is still on the screen.
    EXPECT_EQ(network.requestCount(), before + 1);
    EXPECT_TRUE(shown->destroyed());
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(Panel()->closeButton->activeSelf()) << "an interstitial can be closed after 2 s";
    // The wait turned into frames, with two more to cover the truncation and the frame on which
    // the button appears.
    RunFrames(static_cast<int>(HouseAdPanel::kInterstitialWait / kFrame) + 2, kFrame);
    EXPECT_TRUE(Panel()->closeButton->activeSelf());
}

TEST_F(AdsServiceProviderTest, RewardedWithNothingLoadedNeverPays) {
    Network({.fill = 0.0f, .loadLatencySeconds = 0.1f, .watch = AdWatch::ToEnd});
    AdsServiceProvider::Initialize();
    WaitForLoads();
    int paid = 0;
    // Adverts fill again only after the first loads have failed, so the ask below finds nothing
    // ready but its own request succeeds.
    AdNetwork::Get().SetSettings({.loadLatencySeconds = 0.1f, .watch = AdWatch::ToEnd});
    AdsServiceProvider::ShowRewardedAd([&] { ++paid; });
    // Over six seconds: an advert that loads late must neither open by itself nor pay for the
    // earlier ask.
    RunFrames(400, kFrame);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(Panel());
    // The request it made has filled meanwhile: the next ask shows it.
    EXPECT_TRUE(Rewarded()._isAdLoaded);
}

TEST_F(AdsServiceProviderTest, OnlyTheLatestRewardActionRunsAndTheNextAdvertIsAskedFor) {
    AdNetwork& network = Network();
    AdsServiceProvider::Initialize();
    WaitForLoads();
    std::vector<int> paid;
    AdsServiceProvider::ShowRewardedAd([&] { paid.push_back(1); });
    HouseAdPanel* first = Panel();
    ASSERT_TRUE(first);
    // The show fails, yet its action replaces the first one, which is why only 2 is paid at the
    // end.
    AdsServiceProvider::ShowRewardedAd([&] { paid.push_back(2); });
    EXPECT_EQ(FindComponents<HouseAdPanel>().size(), 1u) << "a second show of the advert on screen fails";
    const int before = network.requestCount();
    // Long enough to earn the reward; the viewer is a person, so the panel stays open until the
    // test closes it.
    RunFrames(static_cast<int>(HouseAdPanel::kRewardSeconds / kFrame) + 2, kFrame);
    EXPECT_EQ(paid, std::vector<int>{2});
    EXPECT_TRUE(Rewarded()._isUserRewarded);
    EXPECT_EQ(network.requestCount(), before + 1);
    EXPECT_TRUE(Time::paused()) << "the game waits behind the advert until it is closed";
    // Loads finish even though game time is paused behind the open advert.
    WaitForLoads();
    EXPECT_FALSE(Rewarded()._isUserRewarded) << "cleared by the next advert's load";
    Panel()->Close();
    RunFrames(1, kFrame);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(Time::paused());
}

TEST_F(AdsServiceProviderTest, ClosedEarlyPaysNothingAndShowsTheSameAdvertAgain) {
    AdNetwork& network = Network();
    AdsServiceProvider::Initialize();
    WaitForLoads();
    // Kept to prove below that the very same advert object is offered again.
    const std::shared_ptr<RewardedAd> advert = Rewarded()._ad;
    int paid = 0;
    AdsServiceProvider::ShowRewardedAd([&] { ++paid; });
    // One second in, before the reward has been earned.
    RunFrames(60, kFrame);
    ASSERT_TRUE(Panel());
    // Goes through the button's click event, the way a player closes the advert.
    Panel()->closeButton->GetComponent<UI::Button>()->onClick.Invoke();
    const int before = network.requestCount();
    // Leaves ample time for a late reward or an unwanted request to turn up.
    RunFrames(400, kFrame);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(network.requestCount(), before);
    EXPECT_EQ(Rewarded()._ad, advert);
    EXPECT_TRUE(Rewarded()._isAdLoaded);

    AdsServiceProvider::ShowRewardedAd([&] { ++paid; });
    ASSERT_TRUE(Panel());
    RunFrames(static_cast<int>(HouseAdPanel::kRewardSeconds / kFrame) + 2, kFrame);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(advert->rewarded());
}

// A headless run has nobody at the screen: the network closes adverts the way its setting says.
TEST_F(AdsServiceProviderTest, NobodyAtTheScreenWatchesAsTheSettingSays) {
    struct Case {
        AdWatch watch;
        int paid;
    };
    for (const Case c : {Case{AdWatch::ToEnd, 1}, Case{AdWatch::CloseEarly, 0}}) {
        // SetUp runs once for the whole test, so each pass clears the services left by the one
        // before.
        AdsServiceProvider::Reset();
        Network({.loadLatencySeconds = 0.1f, .watch = c.watch});
        AdsServiceProvider::Initialize();
        WaitForLoads();
        int paid = 0;
        AdsServiceProvider::ShowRewardedAd([&] { ++paid; });
        // A few frames beyond the reward time let the network close the panel and the pause end
        // without any input.
        RunFrames(static_cast<int>(HouseAdPanel::kRewardSeconds / kFrame) + 5, kFrame);
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(Panel()) << "closed on its own";
        EXPECT_FALSE(Time::paused());
    }
}

TEST_F(AdsServiceProviderTest, FailedShowLeavesTheServicesIdleUntilAskedAgain) {
    AdNetwork& network = Network();
    AdsServiceProvider::Initialize();
    WaitForLoads();
    // Set after the loads, so both services hold an advert and it is the show that fails.
    network.SetSettings({.loadLatencySeconds = 0.1f, .showFailureRate = 1.0f, .watch = AdWatch::Person});
    int continued = 0;
    int paid = 0;
    AdsServiceProvider::ShowInterstitialAd([&] { ++continued; });
    AdsServiceProvider::ShowRewardedAd([&] { ++paid; });
    const int before = network.requestCount();
    // Gives the failure events time to reach the services, which then drop their loaded state.
    RunFrames(2, kFrame);
    EXPECT_FALSE(Interstitial()._isAdLoaded);
    EXPECT_FALSE(Rewarded()._isAdLoaded);
    EXPECT_EQ(continued, 0) << "the continuation waits for the next ask";
    EXPECT_EQ(network.requestCount(), before) << "no request is made on a failed show";

    AdsServiceProvider::ShowInterstitialAd([&] { ++continued; });
    // Nothing is loaded now, so the ask goes on at once. Both continuations raise the same
    // counter, so 1 also shows that the one from the failed show was dropped.
    EXPECT_EQ(continued, 1);
    AdsServiceProvider::ShowRewardedAd([&] { ++paid; });
    // One request from each of the two new asks.
    EXPECT_EQ(network.requestCount(), before + 2);
    EXPECT_EQ(paid, 0);
}

// Initialize is never called here. The interstitial's continuation must still run, within the call
// and with no frame stepped, or the game would wait for an advert that cannot come; the rewarded
// ask must not pay.
TEST_F(AdsServiceProviderTest, BeforeTheServicesStartAnInterstitialAskGoesOn) {
    int continued = 0;
    int paid = 0;
    AdsServiceProvider::ShowInterstitialAd([&] { ++continued; });
    AdsServiceProvider::ShowRewardedAd([&] { ++paid; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(paid, 0);
}

}  // namespace
