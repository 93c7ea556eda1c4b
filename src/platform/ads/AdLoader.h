#pragma once

#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdRequest.h"

#include <memory>

// Loads adverts of one kind (InterstitialAd or RewardedAd), one per request. The loaded event
// delivers the new advert; a loader that is gone by then hears nothing.
template <class Ad>
class AdLoader {
public:
    AdEvent<std::shared_ptr<Ad>> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;

    void Load(const AdRequest& request) {
        const std::weak_ptr<bool> alive = alive_;
        AdNetwork::Get().Request(Ad::kFormat, request.adUnitId,
                                 [this, alive](bool filled, HouseAdvert content) {
                                     if (alive.expired()) return;
                                     if (filled)
                                         OnAdLoaded.Invoke(std::make_shared<Ad>(std::move(content)));
                                     else
                                         OnAdFailedToLoad.Invoke(AdError{"no fill"});
                                 });
    }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
