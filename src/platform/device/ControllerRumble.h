#pragma once

#include <cstdint>

// Rumble on the first connected game controller. Only windowed runs look for one: headless
// runs and tests never start SDL for it.
struct ControllerRumble {
    static bool available();
    // False when no controller is there to rumble. Zero milliseconds does nothing.
    static bool Start(int64_t milliseconds);
    static void Stop();
};
