#pragma once

#include "platform/core/Component.h"

// Keeps its object turning slowly about its own up axis: the garage's turntable.
class GarageRotator final : public Behaviour<GarageRotator> {
public:
    static constexpr float kDegreesPerSecond = -15.0f;

    void Update() override;
};
