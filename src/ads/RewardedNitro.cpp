#include "ads/RewardedNitro.h"

#include "ads/AdsServiceProvider.h"
#include "race/GameManager.h"

void RewardedNitro::ShowNitroAd() {
    // The advert may pay after this scene is gone; the reward then goes nowhere.
    AdsServiceProvider::ShowRewardedAd([self = Ref<RewardedNitro>(this)] {
        if (self) self->NitroRewardShield();
    });
}

void RewardedNitro::NitroRewardShield() {
    if (GameManager::inst) GameManager::inst->NitroRewarded();
}
