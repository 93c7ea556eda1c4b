#pragma once

#include "platform/core/Math.h"
#include "platform/input/TouchPhase.h"

// One finger on the screen this frame. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};
