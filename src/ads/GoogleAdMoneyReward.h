#pragma once

#include "platform/core/Component.h"

// The place screen's money offer: a watched advert triples the level's money.
class GoogleAdMoneyReward final : public Behaviour<GoogleAdMoneyReward> {
public:
    void ShowRewarded();
    void OnRewarded();
};
