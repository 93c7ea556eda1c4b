#pragma once

#include "platform/core/Component.h"

// Writes the name of the car the garage shows into the label on its own object.
class CarNameLabel final : public Behaviour<CarNameLabel> {
public:
    void LateUpdate() override;
};
