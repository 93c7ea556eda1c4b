#pragma once

#include "platform/core/Component.h"

// Turns a vent's blades about their own z axis at a steady rate.
class VentController final : public Behaviour<VentController> {
public:
    float _speed = 0.0f;  // degrees per second

    void Update() override;
};
