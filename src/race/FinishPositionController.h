#pragma once

#include "platform/core/Component.h"

// One parking slot beside the finish line: its object's position and heading are where a
// finished car comes to rest. Slots are handed out once and never given back.
class FinishPositionController final : public Behaviour<FinishPositionController> {
public:
    bool isFree = true;
};
