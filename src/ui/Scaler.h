#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Pulses its object's scale up to `scale` and back, for ever, from the first time it is shown.
class Scaler final : public Behaviour<Scaler> {
public:
    Vector3 scale{1.2f, 1.2f, 1.2f};
    bool isRunning = false;

    static constexpr float kHalfPeriod = 0.5f;

    void OnEnable() override;

private:
    void Pulse();

    Vector3 restScale_;
};
