#include "ads/RewardedRocket.h"

#include "ads/AdsServiceProvider.h"
#include "race/GameManager.h"

void RewardedRocket::ShowRocketAd() {
    // The advert may pay after this scene is gone; the reward then goes nowhere.
    AdsServiceProvider::ShowRewardedAd([self = Ref<RewardedRocket>(this)] {
        if (self) self->RocketRewardShield();
    });
}

void RewardedRocket::RocketRewardShield() {
    if (GameManager::inst) GameManager::inst->RocketRewarded();
}
