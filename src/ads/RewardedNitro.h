#pragma once

#include "platform/core/Component.h"

// The nitro button's offer at zero stock: a watched advert gives two more nitro.
class RewardedNitro final : public Behaviour<RewardedNitro> {
public:
    // Registers the offer by name: the power-up buttons reach it that way.
    void Awake() override;
    void ShowNitroAd();
    void NitroRewardShield();
};
