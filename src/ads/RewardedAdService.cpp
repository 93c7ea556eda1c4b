/*
 * Requests a rewarded advert on construction, shows it when asked and requests the next once the
 * player has earned the reward. The loader and advert callbacks keep the two flags up to date and
 * capture this, so the service must stay at one address while they can fire.
 */
#include "ads/RewardedAdService.h"

#include "platform/log/Debug.h"

RewardedAdService::RewardedAdService(std::string id)
    : _id(std::move(id)), _loader(std::make_unique<AdLoader<RewardedAd>>()) {
    _loader->OnAdLoaded.Subscribe([this](std::shared_ptr<RewardedAd> advert) { _loader_OnAdLoaded(std::move(advert)); });
    _loader->OnAdFailedToLoad.Subscribe([this](const AdError&) { _loader_OnAdFailedToLoad(); });
    LoadAd();
}

void RewardedAdService::LoadAd() {
    if (_ad) {
        _ad->Destroy();
        _ad.reset();
    }
    _loader->Load(AdRequest{_id});
}

void RewardedAdService::_loader_OnAdLoaded(std::shared_ptr<RewardedAd> advert) {
    _isAdLoaded = true;
    _isUserRewarded = false;
    advert->OnAdFailedToShow.Subscribe([this](const AdError&) { _ad_OnAdFailedToShow(); });
    advert->OnAdRewarded.Subscribe([this] { _ad_OnRewarded(); });
    _ad = std::move(advert);
}

void RewardedAdService::_loader_OnAdFailedToLoad() { _isAdLoaded = false; }

// A rewarded advert closed before it paid stays loaded: the next ShowAd shows it again.
void RewardedAdService::ShowAd(std::function<void()> rewAction) {
    _onRewardAction = std::move(rewAction);
    // LoadAd empties _ad without touching the flag, so both are tested.
    if (_ad && _isAdLoaded) {
        _ad->Show();
        return;
    }
    LoadAd();
}

void RewardedAdService::_ad_OnRewarded() {
    Debug::Log("REKLAMA On Rewarded");
    _isUserRewarded = true;
    // A copy runs, since the action may call ShowAd and replace the stored function in mid-call.
    if (const std::function<void()> action = _onRewardAction) action();
    LoadAd();
}

void RewardedAdService::_ad_OnAdFailedToShow() { _isAdLoaded = false; }
