/*
 * Drives engine frames as fast as the machine allows, either on one fixed step or on a time given
 * for each frame. The clock here only measures the cost and never decides when to stop; both loops
 * look for a quit before each frame.
 */
#include "app/run/FixedStepLoop.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

RunSummary RunFixedStep(double frameTime, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds,
                        double defaultSeconds) {
    if (!maxFrames && !maxSeconds) maxSeconds = defaultSeconds;
    // Seconds become a frame count, so a run is the same on every machine.
    int64_t limit = maxFrames.value_or(INT64_MAX);
    // Part of a frame counts as a whole one: 1.01 s at 1/60 s is 60.6, so 61 frames. The small
    // subtraction absorbs rounding, so a quotient of 60.0000000001 stays 60.
    if (maxSeconds) limit = std::min(limit, static_cast<int64_t>(std::ceil(*maxSeconds / frameTime - 1e-9)));

    RunSummary summary;
    const double startGameTime = Time::time;
    const auto start = std::chrono::steady_clock::now();
    while (summary.frames < limit && !Application::quitRequested()) {
        Engine::Get().Frame(static_cast<float>(frameTime));
        ++summary.frames;
    }
    summary.workSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary.realSeconds = static_cast<double>(summary.frames) * frameTime;
    summary.gameSeconds = Time::time - startGameTime;
    return summary;
}

// `lastFrame` is compared with the engine's own count, not with the frames run here. From a count
// of 0 with `lastFrame` 3, the callback is asked for frames 1, 2 and 3.
RunSummary RunGivenFrames(int64_t lastFrame, const std::function<float(int64_t frame)>& frameSeconds) {
    RunSummary summary;
    const double startGameTime = Time::time;
    const auto start = std::chrono::steady_clock::now();
    while (Time::frameCount < lastFrame && !Application::quitRequested()) {
        const float seconds = frameSeconds(Time::frameCount + 1);
        Engine::Get().Frame(seconds);
        ++summary.frames;
        summary.realSeconds += seconds;
    }
    summary.workSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary.gameSeconds = Time::time - startGameTime;
    return summary;
}
