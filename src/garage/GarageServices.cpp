#include "garage/GarageServices.h"

#include "platform/log/Debug.h"

void GarageServices::ShowRewardedAd(std::function<void()>) { Debug::Log("garage: no rewarded advert ready"); }

void GarageServices::ShowInterstitialAd(std::function<void()> next) {
    if (next) next();
}

void GarageServices::ReportExitGarage() {}
