#pragma once

#include <cstdint>

// Frame clock. The engine writes these at the start of each frame (and around fixed steps);
// game code reads them and sets timeScale.
struct Time {
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;

    static inline float deltaTime = 0.0f;           // scaled; fixedDeltaTime inside fixed steps
    static inline float unscaledDeltaTime = 0.0f;
    static inline float smoothedDeltaTime = 0.0f;
    static inline double time = 0.0;               // scaled seconds since start
    static inline double fixedTime = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double realTime = 0.0;           // real seconds since the run began
    static inline int64_t frameCount = 0;
    // How far this frame's clock has run past the last fixed step, in steps (0 ... 1): drawing
    // shows moving bodies that far between their last two physics states.
    static inline float fixedStepFraction = 0.0f;
    // Holds on game time, whatever timeScale says: while any is held, the scaled clock and the
    // fixed steps stand still. A full-screen advert holds one, so a screen that sets its time
    // scale every frame, or a scene that starts behind the advert, cannot run the game on.
    static inline int pauseHolds = 0;

    static bool paused() { return pauseHolds > 0; }

    static void Reset();
};
