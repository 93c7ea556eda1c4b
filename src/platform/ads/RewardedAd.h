#pragma once

#include "platform/ads/FullScreenAd.h"

// A full-screen advert that pays its reward once watched to the end. Closed early it pays
// nothing and may be shown again; once it has paid it cannot be shown again.
class RewardedAd final : public FullScreenAd {
public:
    explicit RewardedAd(HouseAdvert content) : FullScreenAd(AdFormat::Rewarded, std::move(content)) {}
    static constexpr AdFormat kFormat = AdFormat::Rewarded;

    AdEvent<> OnAdRewarded;
    bool rewarded() const { return rewarded_; }

private:
    std::string Refusal() const override { return rewarded_ ? "the advert has already paid its reward" : ""; }
    void Paid() override {
        rewarded_ = true;
        OnAdRewarded.Invoke();
    }
    void ClearOwnEvents() override { OnAdRewarded.Clear(); }

    bool rewarded_ = false;
};
