#pragma once

#include "platform/core/Component.h"

// The garage's money advert: a rewarded advert that pays GarageController::kAdMoney.
class RewardedMoneyGarage final : public Behaviour<RewardedMoneyGarage> {
public:
    void ShowMoneyAd();
    void MoneyRewardAction();
};
