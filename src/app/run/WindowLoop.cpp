/*
 * Runs the game in real time, stepping each frame by the measured length of the one before. The
 * state lives in a shared Loop that the frame callback holds, and the callback returns false to
 * stop. The summary is taken from that same state.
 */
#include "app/run/WindowLoop.h"

#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"

#include <chrono>

namespace {

// The first frame has no previous one to measure from.
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

}  // namespace

RunSummary RunWindowed(RenderDevice& device, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds,
                       std::shared_ptr<const void> keptAlive) {
    using Clock = std::chrono::steady_clock;
    // Nothing on this stack: in a browser the frames go on after this call has gone.
    struct Loop {
        RunSummary summary;
        double startGameTime = Time::time;
        Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        float frameSeconds = kFirstFrameSeconds;
    };
    const auto loop = std::make_shared<Loop>();
    // The limits are copied and the device is held by plain pointer, so `keptAlive` is what keeps
    // the device valid while frames go on.
    FrameLoop::Run([loop, device = &device, maxFrames, maxSeconds, keptAlive] {
        // Checked before the frame, so a limit of 0 frames runs none.
        if (Application::quitRequested()) return false;
        if (maxFrames && loop->summary.frames >= *maxFrames) return false;
        // Measured on the wall clock, not game time, so the last frame may end a little past the
        // limit.
        if (maxSeconds && std::chrono::duration<double>(Clock::now() - loop->start).count() >= *maxSeconds) return false;
        Engine::Get().Frame(loop->frameSeconds);
        ++loop->summary.frames;
        if (Input::GetKeyDown(KeyCode::F11)) device->ToggleFullscreen();
        const Clock::time_point now = Clock::now();
        loop->frameSeconds = std::chrono::duration<float>(now - loop->last).count();
        loop->last = now;
        return true;
    });
    RunSummary summary = loop->summary;
    summary.realSeconds = std::chrono::duration<double>(Clock::now() - loop->start).count();
    // Waiting for the display is not told apart from work here, so both figures are the same.
    summary.workSeconds = summary.realSeconds;
    summary.gameSeconds = Time::time - loop->startGameTime;
    return summary;
}
