#pragma once

#include <cstdint>

// How long a run of the main loop went on.
struct RunSummary {
    int64_t frames = 0;
    double realSeconds = 0.0;
    double gameSeconds = 0.0;
    // What the frames cost on this machine (a fixed-step run's real time is simulated).
    double workSeconds = 0.0;
};
