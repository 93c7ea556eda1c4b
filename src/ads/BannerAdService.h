#pragma once

#include "platform/ads/BannerView.h"

#include <memory>
#include <string>

// The banner at the bottom centre: requested once at start-up and shown as soon as it loads.
class BannerAdService {
public:
    explicit BannerAdService(std::string id);

    std::string _id;
    std::unique_ptr<BannerView> _ad;

private:
    void _ad_OnAdLoaded();
};
