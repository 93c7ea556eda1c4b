#pragma once

#include "platform/core/Component.h"

// The nitro button's offer at zero stock: a watched advert gives two more nitro.
class RewardedNitro final : public Behaviour<RewardedNitro> {
public:
    void ShowNitroAd();
    void NitroRewardShield();
};
