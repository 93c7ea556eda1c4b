#pragma once

#include "platform/ads/FullScreenAd.h"

// A full-screen advert the player can close after a short wait.
class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(std::string adUnitId, HouseAdvert content)
        : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(content)) {}
    static constexpr AdFormat kFormat = AdFormat::Interstitial;
};
