#pragma once

#include "app/run/RunSummary.h"

#include <cstdint>
#include <optional>

// Runs engine frames with a fixed frame time and no sleeping until the first limit given is
// reached or the game quits. With neither limit it stops after `defaultSeconds`. Headless and
// off-screen runs use it, so the same seed and input give the same frames.
RunSummary RunFixedStep(double frameTime, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds,
                        double defaultSeconds);
