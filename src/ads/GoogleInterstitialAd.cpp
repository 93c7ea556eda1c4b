/*
 * Runs what follows an interstitial and hands out button rewards, acting on the managers that
 * exist at that moment and skipping an absent one. Start makes the newest copy the kept one, and
 * ShowInterstitial passes InterstitialAction on as the continuation. The reward methods go
 * straight to the garage or race singleton.
 */
#include "ads/GoogleInterstitialAd.h"

#include "ads/AdsServiceProvider.h"
#include "garage/GarageController.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "ui/UIManager.h"

namespace {
// The kept reference is static and would otherwise carry over from one engine run into the next.
const bool kStaticsReset = Engine::AddResetHook([] { GoogleInterstitialAd::ForgetKeptCopy(); });
}  // namespace

void GoogleInterstitialAd::Construct(UIManager* manager) { _ui = manager; }

void GoogleInterstitialAd::Start() {
    // Takes the older copy's whole scene object with it; comparing with this stops a copy from
    // destroying itself.
    if (kept_ && kept_.get() != this) Destroy(&kept_->sceneObject());
    kept_ = this;
    KeepAcrossScenes(sceneObject());
}

void GoogleInterstitialAd::ShowInterstitial() {
    // The continuation may run after a newer copy has replaced this one, so the reference is
    // tested when it runs.
    AdsServiceProvider::ShowInterstitialAd([self = Ref<GoogleInterstitialAd>(this)] {
        if (self) self->InterstitialAction();
    });
}

void GoogleInterstitialAd::InterstitialAction() {
    // The controllers of the scenes loaded now, not of the scene that made this copy.
    if (auto* garage = FindComponent<GarageController>()) garage->Continue();
    if (FindComponent<GameManager>())
        if (UIManager* ui = FindComponent<UIManager>()) ui->RestartLevel();
}

void GoogleInterstitialAd::CarRewardAction() {
    // The garage branch returns early, leaving the time scale and the race panel untouched.
    if (SceneManager::GetActiveScene().buildIndex() == SceneIndex::kGarage) {
        if (GarageController::instance) GarageController::instance->UnlockCarForAd();
        return;
    }
    Time::timeScale = kRaceTimeScale;
    if (GameManager::inst) GameManager::inst->UniqueCarRewarded();
    if (_ui) _ui->CloseRewardedAdPanel();
}

void GoogleInterstitialAd::X3RewardAction() {
    if (GameManager::inst) GameManager::inst->RewardedMoney();
}

void GoogleInterstitialAd::MoneyRewardAction() {
    if (GarageController::instance) GarageController::instance->MoneyRewarded();
}

void GoogleInterstitialAd::ShieldRewardAction() {
    if (GameManager::inst) GameManager::inst->RewardedShield();
}

void GoogleInterstitialAd::RocketRewardShield() {
    if (GameManager::inst) GameManager::inst->RocketRewarded();
}

void GoogleInterstitialAd::NitroRewardShield() {
    if (GameManager::inst) GameManager::inst->NitroRewarded();
}
