/*
 * Shows the advert and, on reward, asks the garage to pay.
 */
#include "garage/RewardedMoneyGarage.h"

#include "garage/GarageController.h"
#include "ads/AdsServiceProvider.h"

void RewardedMoneyGarage::ShowMoneyAd() {
    // The Ref is tested later because this component may be gone when the callback runs.
    AdsServiceProvider::ShowRewardedAd([self = Ref<RewardedMoneyGarage>(this)] {
        if (self) self->MoneyRewardAction();
    });
}

void RewardedMoneyGarage::MoneyRewardAction() {
    if (GarageController::instance) GarageController::instance->MoneyRewarded();
}
