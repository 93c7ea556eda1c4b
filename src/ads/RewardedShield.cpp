#include "ads/RewardedShield.h"

#include "ads/AdsServiceProvider.h"
#include "race/GameManager.h"

void RewardedShield::ShowShieldAd() {
    // The advert may pay after this scene is gone; the reward then goes nowhere.
    AdsServiceProvider::ShowRewardedAd([self = Ref<RewardedShield>(this)] {
        if (self) self->ShieldRewardAction();
    });
}

void RewardedShield::ShieldRewardAction() {
    if (GameManager::inst) GameManager::inst->RewardedShield();
}
