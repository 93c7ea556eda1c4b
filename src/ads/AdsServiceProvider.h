#pragma once

#include "ads/BannerAdService.h"
#include "ads/InterstitialAdService.h"
#include "ads/RewardedAdService.h"

#include <functional>
#include <memory>

// The one door to adverts. The services are made once per run by the engine's start-up hook;
// a caller never learns whether an advert was shown.
class AdsServiceProvider {
public:
    AdsServiceProvider() = delete;

    // Registered as the engine's start-up hook; nothing in the game calls it.
    static void Initialize();
    // `rew` runs only when the user has earned the reward.
    static void ShowRewardedAd(std::function<void()> rew);
    // `inter` runs when the advert starts showing, or at once when none is ready.
    static void ShowInterstitialAd(std::function<void()> inter);
    // Drops the services, for a fresh engine.
    static void Reset();

    static inline std::unique_ptr<RewardedAdService> _rewardedAd;
    static inline std::unique_ptr<InterstitialAdService> _interstitialAd;
    static inline std::unique_ptr<BannerAdService> _bannerAd;
};
