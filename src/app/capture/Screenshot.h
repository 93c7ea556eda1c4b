#pragma once

#include <string>

// `--screenshot FILE.png`: the last frame of an off-screen run, alpha kept.
struct Screenshot {
    // Draws the frame first off-screen, where only the last one is drawn. False, with the reason
    // printed, when no frame was drawn or the file cannot be written.
    static bool Save(const std::string& path, bool offscreen);
};
