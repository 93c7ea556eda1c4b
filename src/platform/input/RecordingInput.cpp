/*
 * Wraps another source and notes what each poll gave. Events are all stored, while frame time and
 * screen size are stored only when they differ from the last entry. Entries are appended as
 * polled, so frames must be polled in rising order for the recording to be in order.
 */
#include "platform/input/RecordingInput.h"

#include "platform/core/Check.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"

RecordingInput::RecordingInput(std::unique_ptr<IInputSource> inner, InputRecording& into)
    : inner_(std::move(inner)), recording_(into) {
    CHECK_OR_STOP(inner_);
}

void RecordingInput::Poll(int64_t frame, std::vector<InputEvent>& out) {
    const size_t before = out.size();
    // Runs before Screen is read below, because a source may change the size while polling, as
    // SdlInputSource does on a resize.
    inner_->Poll(frame, out);
    for (size_t i = before; i < out.size(); ++i) recording_.events.push_back({frame, out[i]});
    // Frames 1, 2 and 3 lasting 0.016, 0.016 and 0.033 seconds give entries at 1 and 3 only.
    if (recording_.frameTimes.empty() || recording_.frameTimes.back().seconds != Time::unscaledDeltaTime)
        recording_.frameTimes.push_back({frame, Time::unscaledDeltaTime});
    const auto& sizes = recording_.screenSizes;
    if (sizes.empty() || sizes.back().width != Screen::width || sizes.back().height != Screen::height)
        recording_.screenSizes.push_back({frame, Screen::width, Screen::height});
    recording_.frames = frame;
}
