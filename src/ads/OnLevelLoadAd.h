#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GoogleInterstitialAd;

// Lets a button of the scene ask for an interstitial advert.
class OnLevelLoadAd final : public Behaviour<OnLevelLoadAd> {
public:
    // Found by type; may be the copy an earlier scene kept.
    Ref<GoogleInterstitialAd> ad;

    void Start() override;
    void ShowInterstitial();
};
