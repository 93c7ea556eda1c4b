#include "app/run/WindowLoop.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"

#include <chrono>

namespace {

// The first frame has no previous one to measure from.
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

}  // namespace

RunSummary RunWindowed(RenderDevice& device, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds) {
    using Clock = std::chrono::steady_clock;
    RunSummary summary;
    const double startGameTime = Time::time;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    float frameSeconds = kFirstFrameSeconds;
    while (!Application::quitRequested()) {
        if (maxFrames && summary.frames >= *maxFrames) break;
        if (maxSeconds && std::chrono::duration<double>(Clock::now() - start).count() >= *maxSeconds) break;
        Engine::Get().Frame(frameSeconds);
        ++summary.frames;
        if (Input::GetKeyDown(KeyCode::F11)) device.ToggleFullscreen();
        const Clock::time_point now = Clock::now();
        frameSeconds = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    summary.realSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    summary.workSeconds = summary.realSeconds;
    summary.gameSeconds = Time::time - startGameTime;
    return summary;
}
