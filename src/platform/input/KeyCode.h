#pragma once

// Keys the game and its development tools read. Escape doubles as the Android back key. A game
// pad reports as keys too: its start and back buttons as Return and Escape, its A button, its
// right trigger and its left stick pushed left or right as the Pad keys.
enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Slash,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PadA, PadRightTrigger, PadStickLeft, PadStickRight,
};
