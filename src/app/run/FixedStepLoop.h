#pragma once

#include "app/run/RunSummary.h"

#include <cstdint>
#include <functional>
#include <optional>

// Runs engine frames with a fixed frame time and no sleeping until the first limit given is
// reached or the game quits. With neither limit it stops after `defaultSeconds`. Headless and
// off-screen runs use it, so the same seed and input give the same frames.
RunSummary RunFixedStep(double frameTime, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds,
                        double defaultSeconds);
// Runs engine frames until frame `lastFrame` or the game quits, each on the real seconds
// `frameSeconds` gives for its number, without sleeping: a replay's frames.
RunSummary RunGivenFrames(int64_t lastFrame, const std::function<float(int64_t frame)>& frameSeconds);
