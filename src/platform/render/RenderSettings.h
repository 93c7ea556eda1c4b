#pragma once

#include "platform/core/Math.h"

// The scene's sky, ambient light and distance fog. Scene builders set them; loading another
// scene (or starting a renderer) puts the defaults back, so one scene's fog never leaks into
// the next.
struct RenderSettings {
    static constexpr Color kDefaultSkyColor{0.53f, 0.72f, 0.92f, 1.0f};
    static constexpr Color kDefaultAmbientLight{0.35f, 0.37f, 0.42f, 1.0f};

    // Clear colour of cameras that show the sky.
    static inline Color skyColor = kDefaultSkyColor;
    static inline Color ambientLight = kDefaultAmbientLight;
    static inline bool fog = false;
    static inline Color fogColor = kDefaultSkyColor;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    static void Reset();
};
