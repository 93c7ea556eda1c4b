/*
 * Requests a banner on construction and shows it on loading, subscribing before the request so no
 * event is missed.
 */
#include "ads/BannerAdService.h"

BannerAdService::BannerAdService(std::string id)
    : _id(std::move(id)), _ad(std::make_unique<BannerView>(_id, AdSize::Banner(), AdPosition::Bottom)) {
    _ad->OnAdLoaded.Subscribe([this] { _ad_OnAdLoaded(); });
    _ad->LoadAd(AdRequest{});
}

void BannerAdService::_ad_OnAdLoaded() { _ad->Show(); }
