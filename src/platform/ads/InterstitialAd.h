#pragma once

#include "platform/ads/FullScreenAd.h"

// A full-screen advert the player can close after a short wait.
class InterstitialAd final : public FullScreenAd {
public:
    explicit InterstitialAd(HouseAdvert content) : FullScreenAd(AdFormat::Interstitial, std::move(content)) {}
    static constexpr AdFormat kFormat = AdFormat::Interstitial;
};
