#include "garage/RewardedMoneyGarage.h"

#include "garage/GarageController.h"
#include "garage/GarageServices.h"

void RewardedMoneyGarage::ShowMoneyAd() {
    GarageServices::ShowRewardedAd([this] { MoneyRewardAction(); });
}

void RewardedMoneyGarage::MoneyRewardAction() {
    if (GarageController::instance) GarageController::instance->MoneyRewarded();
}
