#pragma once

#include "platform/core/Component.h"

// The rocket button's offer at zero stock: a watched advert gives two more rockets.
class RewardedRocket final : public Behaviour<RewardedRocket> {
public:
    void ShowRocketAd();
    void RocketRewardShield();
};
