#pragma once

#include "platform/core/Math.h"
#include "platform/input/TouchStage.h"

// One finger on the screen this frame. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchStage phase = TouchStage::Began;
};
