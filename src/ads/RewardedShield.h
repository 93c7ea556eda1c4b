#pragma once

#include "platform/core/Component.h"

// The shield button's offer at zero stock: a watched advert gives two more shields.
class RewardedShield final : public Behaviour<RewardedShield> {
public:
    // Registers the offer by name: the power-up buttons reach it that way.
    void Awake() override;
    void ShowShieldAd();
    void ShieldRewardAction();
};
