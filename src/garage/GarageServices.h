#pragma once

#include <functional>

// The garage's one door to the advert and analytics services, so the garage reads the same
// whichever services stand behind it.
struct GarageServices {
    // Runs `reward` only once a rewarded advert was watched to the end.
    static void ShowRewardedAd(std::function<void()> reward);
    // Runs `next` when an interstitial advert starts showing, or at once when none is ready.
    static void ShowInterstitialAd(std::function<void()> next);
    // The exit-garage event, when there is an analytics reporter.
    static void ReportExitGarage();
};
