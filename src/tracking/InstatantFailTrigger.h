#pragma once

#include "platform/core/Component.h"

// A volume the player's car must never reach: touching it loses the race at once.
class InstatantFailTrigger : public Behaviour<InstatantFailTrigger> {
public:
    void OnTriggerEnter(Collider& other) override;
};
