#pragma once

#include "platform/input/InputEvent.h"

#include <cstdint>
#include <vector>

// Where a frame's input comes from: the window's event queue, or a script in tests and autoplay.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends what happened since the last call; `frame` is the frame about to run.
    virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};
