#pragma once

#include "platform/core/Component.h"

// The shield button's offer at zero stock: a watched advert gives two more shields.
class RewardedShield final : public Behaviour<RewardedShield> {
public:
    void ShowShieldAd();
    void ShieldRewardAction();
};
