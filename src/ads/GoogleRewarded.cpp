/*
 * Trades a rewarded advert for a car: ShowCarAd passes CarRewardAction on as the reward, which
 * unlocks a car in the garage or, in other scenes, sets race speed, tells the GameManager and
 * closes the offer panel.
 */
#include "ads/GoogleRewarded.h"

#include "ads/AdsServiceProvider.h"
#include "garage/GarageController.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "ui/UIManager.h"

void GoogleRewarded::Construct(UIManager* manager) { uiManager = manager; }

// Replaces whatever Construct stored, even with nothing when the search finds no UIManager.
void GoogleRewarded::Start() { uiManager = FindComponent<UIManager>(); }

void GoogleRewarded::ShowCarAd() {
    AdsServiceProvider::ShowRewardedAd([self = Ref<GoogleRewarded>(this)] {
        if (self) self->CarRewardAction();
    });
}

void GoogleRewarded::CarRewardAction() {
    if (SceneManager::GetActiveScene().buildIndex() == SceneIndex::kGarage) {
        if (GarageController::instance) GarageController::instance->UnlockCarForAd();
        return;
    }
    Time::timeScale = kRaceTimeScale;
    if (GameManager::inst) GameManager::inst->UniqueCarRewarded();
    if (uiManager) uiManager->CloseRewardedAdPanel();
}
