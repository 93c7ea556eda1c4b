/*
 * Hands each callback on to the advert provider, moved rather than copied, and reports the exit
 * only if a reporter exists.
 */
#include "garage/GarageServices.h"

#include "ads/AdsServiceProvider.h"
#include "analytics/AnalyticsReporter.h"

void GarageServices::ShowRewardedAd(std::function<void()> reward) { AdsServiceProvider::ShowRewardedAd(std::move(reward)); }

void GarageServices::ShowInterstitialAd(std::function<void()> next) {
    AdsServiceProvider::ShowInterstitialAd(std::move(next));
}

void GarageServices::ReportExitGarage() {
    if (AnalyticsReporter::instance) AnalyticsReporter::instance->ExitGarageEvent();
}
