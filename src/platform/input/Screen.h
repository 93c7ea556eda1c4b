#pragma once

// Size of the drawable area in pixels. The window (or a test, or a headless run) sets it;
// the default is the portrait phone the game was made for.
struct Screen {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static inline int width = kDefaultWidth;
    static inline int height = kDefaultHeight;
};
