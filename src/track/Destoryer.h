#pragma once

#include "platform/core/Component.h"

// Removes its own object as soon as the scene creates it: parts of a level kept for editing only.
class Destoryer final : public Behaviour<Destoryer> {
public:
    void Awake() override;
};
