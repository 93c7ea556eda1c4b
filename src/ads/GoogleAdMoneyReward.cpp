#include "ads/GoogleAdMoneyReward.h"

#include "ads/AdsServiceProvider.h"
#include "race/GameManager.h"

void GoogleAdMoneyReward::ShowRewarded() {
    // The advert may pay after this scene is gone; the reward then goes nowhere.
    AdsServiceProvider::ShowRewardedAd([self = Ref<GoogleAdMoneyReward>(this)] {
        if (self) self->OnRewarded();
    });
}

void GoogleAdMoneyReward::OnRewarded() {
    if (GameManager::inst) GameManager::inst->RewardedMoney();
}
