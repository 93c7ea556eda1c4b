#pragma once

#include "platform/ads/AdLoader.h"
#include "platform/ads/InterstitialAd.h"

#include <functional>
#include <memory>
#include <string>

// Keeps one interstitial advert loaded ahead. Showing runs the caller's continuation as the
// advert starts showing, or at once when none is ready; either way the next one is requested.
class InterstitialAdService {
public:
    explicit InterstitialAdService(std::string id);

    void ShowAd(std::function<void()> interAction);
    void LoadAd();

    std::string _id;
    std::unique_ptr<AdLoader<InterstitialAd>> _loader;
    std::shared_ptr<InterstitialAd> _ad;
    std::function<void()> _onInterstitialAction;
    bool _isAdLoaded = false;

private:
    void _loader_OnAdLoaded(std::shared_ptr<InterstitialAd> advert);
    void _loader_OnAdFailedToLoad();
    void _ad_OnAdShown();
    void _ad_OnAdFailedToShow();
};
