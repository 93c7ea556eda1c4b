#pragma once

#include "platform/input/Touch.h"

class InputState;

#include <optional>

// The keyboard and a game pad as the player's finger. Space, the Up arrow, the pad's A button
// or its right trigger held is the finger held, put down on the centre line; the Left and Right
// arrows or the pad's left stick slide it sideways, all the way to the side while held.
class DrivingKeys {
public:
    // This frame's finger from `input` at a screen `width` pixels wide: Began on the frame the
    // keys go down, Moved when the slide changes, else Stationary; nullopt while no driving key is held.
    std::optional<Touch> Read(const InputState& input, float width);

private:
    bool held_ = false;
    float slide_ = 0.0f;
};
