/*
 * Held buttons persist across frames, while the pressed and released sets last until the next
 * BeginFrame.
 */
#include "platform/input/ButtonStates.h"

void ButtonStates::BeginFrame() {
    pressed_.clear();
    released_.clear();
}

bool ButtonStates::Press(int button) {
    if (!held_.insert(button).second) return false;
    pressed_.insert(button);
    return true;
}

bool ButtonStates::Release(int button) {
    if (held_.erase(button) == 0) return false;
    released_.insert(button);
    return true;
}
