#pragma once

#include "platform/core/Component.h"

class Transform;

// The shield's look: stays on its car, keeping its own rotation.
class ShieldScript final : public Behaviour<ShieldScript> {
public:
    Ref<Transform> target;

    void Update() override;
};
