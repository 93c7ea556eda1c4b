#pragma once

#include "platform/audio/Sound.h"
#include "platform/core/Component.h"

class Transform;

// The shield's look: stays on its car, keeping its own rotation, and hums while it is up.
class ShieldScript final : public Behaviour<ShieldScript> {
public:
    Ref<Transform> target;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    HeldSound hum_;
};
