/*
 * Keeps the advert services in static pointers and forwards requests to them. Initialize fills
 * them from the configured unit ids; before that, and after Reset, they are null. A rewarded
 * request then drops its callback, since nothing was earned, while an interstitial request runs
 * its callback at once.
 */
#include "ads/AdsServiceProvider.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/log/Debug.h"

namespace {
// The constant exists so that the hook is registered during static initialisation.
const bool kStaticsReset = Engine::AddResetHook([] { AdsServiceProvider::Reset(); });
}  // namespace

void AdsServiceProvider::Initialize() {
    const AppConfig::AdUnits& units = Application::config().adUnits;
    _rewardedAd = std::make_unique<RewardedAdService>(units.rewarded);
    _interstitialAd = std::make_unique<InterstitialAdService>(units.interstitial);
    _bannerAd = std::make_unique<BannerAdService>(units.banner);
}

void AdsServiceProvider::ShowRewardedAd(std::function<void()> rew) {
    if (!_rewardedAd) {
        Debug::LogWarning("adverts: a rewarded advert was asked for before the services started; nothing is shown");
        return;
    }
    _rewardedAd->ShowAd(std::move(rew));
}

void AdsServiceProvider::ShowInterstitialAd(std::function<void()> inter) {
    // Without the services the game still goes on, as it does when no advert is ready.
    if (!_interstitialAd) {
        if (inter) inter();
        return;
    }
    _interstitialAd->ShowAd(std::move(inter));
}

void AdsServiceProvider::Reset() {
    _rewardedAd.reset();
    _interstitialAd.reset();
    _bannerAd.reset();
}
