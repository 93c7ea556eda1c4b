#pragma once

#include "platform/ads/AdLoader.h"
#include "platform/ads/RewardedAd.h"

#include <functional>
#include <memory>
#include <string>

// Keeps one rewarded advert loaded ahead. Showing with none ready only requests one: the
// caller gets nothing. The reward action runs when the advert pays; the latest ShowAd's
// action replaces earlier ones.
class RewardedAdService {
public:
    explicit RewardedAdService(std::string id);

    void ShowAd(std::function<void()> rewAction);
    void LoadAd();

    std::string _id;
    std::unique_ptr<AdLoader<RewardedAd>> _loader;
    std::shared_ptr<RewardedAd> _ad;
    std::function<void()> _onRewardAction;
    bool _isAdLoaded = false;
    bool _isUserRewarded = false;

private:
    void _loader_OnAdLoaded(std::shared_ptr<RewardedAd> advert);
    void _loader_OnAdFailedToLoad();
    void _ad_OnRewarded();
    void _ad_OnAdFailedToShow();
};
