#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/UIManager.h"

// The unique-car offer: a rewarded advert whose reward is the next unique car.
class GoogleRewarded final : public Behaviour<GoogleRewarded> {
public:
    // The race screen; none in the garage.
    Ref<UIManager> uiManager;

    void Construct(UIManager* manager);
    void Start() override;
    void ShowCarAd();
    void CarRewardAction();
};
