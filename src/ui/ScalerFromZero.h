#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Grows its object from nothing to its own size the first time it is shown.
class ScalerFromZero final : public Behaviour<ScalerFromZero> {
public:
    bool isRunning = false;

    static constexpr float kGrowTime = 0.5f;

    void OnEnable() override;

private:
    Vector3 restScale_;
};
