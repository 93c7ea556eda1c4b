/*
 * Requests an advert on construction, keeps it in _ad once the loader delivers it, and requests
 * another as soon as one starts showing or ShowAd finds none. The callbacks capture this, so the
 * service must stay at one address while they can fire.
 */
#include "ads/InterstitialAdService.h"

InterstitialAdService::InterstitialAdService(std::string id)
    : _id(std::move(id)), _loader(std::make_unique<AdLoader<InterstitialAd>>()) {
    _loader->OnAdLoaded.Subscribe([this](std::shared_ptr<InterstitialAd> advert) { _loader_OnAdLoaded(std::move(advert)); });
    _loader->OnAdFailedToLoad.Subscribe([this](const AdError&) { _loader_OnAdFailedToLoad(); });
    LoadAd();
}

// Empties _ad before the request, so until the loader answers ShowAd takes its no-advert branch
// and the caller's continuation runs at once.
void InterstitialAdService::LoadAd() {
    if (_ad) {
        _ad->Destroy();
        _ad.reset();
    }
    _loader->Load(AdRequest{_id});
}

void InterstitialAdService::_loader_OnAdLoaded(std::shared_ptr<InterstitialAd> advert) {
    _isAdLoaded = true;
    _ad = std::move(advert);
    _ad->OnAdFailedToShow.Subscribe([this](const AdError&) { _ad_OnAdFailedToShow(); });
    _ad->OnAdShown.Subscribe([this] { _ad_OnAdShown(); });
}

// No new request here: the next ShowAd makes it.
void InterstitialAdService::_loader_OnAdFailedToLoad() { _isAdLoaded = false; }

void InterstitialAdService::ShowAd(std::function<void()> interAction) {
    _onInterstitialAction = interAction;
    // _ad is tested too, because LoadAd clears it but leaves the flag as it was.
    if (_ad && _isAdLoaded) {
        _ad->Show();
        return;
    }
    if (interAction) interAction();
    LoadAd();
}

void InterstitialAdService::_ad_OnAdShown() {
    // Copied: the continuation may ask for the next advert, replacing the stored one.
    if (const std::function<void()> action = _onInterstitialAction) action();
    LoadAd();
}

void InterstitialAdService::_ad_OnAdFailedToShow() { _isAdLoaded = false; }
