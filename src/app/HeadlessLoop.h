#pragma once

#include <cstdint>
#include <optional>

struct HeadlessRunSummary {
    int64_t frames = 0;
    double realSeconds = 0.0;
    double gameSeconds = 0.0;
};

// Runs engine frames with a fixed frame time and no sleeping until the first limit given is
// reached or the game quits. With neither limit it stops after `defaultSeconds`.
HeadlessRunSummary RunHeadless(double frameTime, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds,
                               double defaultSeconds);
