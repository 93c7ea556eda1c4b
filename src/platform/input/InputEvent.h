#pragma once

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

// One raw change reported by an input source; Input turns a frame's worth of them into
// touch phases and key states.
struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp };

    Kind kind = Kind::MouseMove;
    // Finger number for finger events, button (0 left, 1 right, 2 middle) for mouse buttons.
    int id = 0;
    KeyCode key = KeyCode::None;
    // Pixels from the bottom-left corner.
    Vector2 position;

    static InputEvent Finger(Kind kind, int finger, Vector2 position) { return {kind, finger, KeyCode::None, position}; }
    static InputEvent Mouse(Kind kind, int button, Vector2 position) { return {kind, button, KeyCode::None, position}; }
    static InputEvent Key(Kind kind, KeyCode key) { return {kind, 0, key, {}}; }

    bool operator==(const InputEvent&) const = default;
};
