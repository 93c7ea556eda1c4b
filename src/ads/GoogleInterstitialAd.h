#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/UIManager.h"

// The interstitial advert between scenes; its continuation leaves the garage or restarts the
// race. It lives across scene changes. Each scene brings a copy, and the newest one replaces
// the one kept from before, so copies do not pile up over a long session.
class GoogleInterstitialAd final : public Behaviour<GoogleInterstitialAd> {
public:
    // The race screen of the scene that made this copy.
    Ref<UIManager> _ui;

    void Construct(UIManager* manager);
    void Start() override;
    void ShowInterstitial();
    void InterstitialAction();

    // For the scenes' buttons: each grants its effect at once, without an advert.
    void CarRewardAction();
    void X3RewardAction();
    void MoneyRewardAction();
    void ShieldRewardAction();
    void RocketRewardShield();
    void NitroRewardShield();

    static void ForgetKeptCopy() { kept_ = {}; }

private:
    static inline Ref<GoogleInterstitialAd> kept_;
};
