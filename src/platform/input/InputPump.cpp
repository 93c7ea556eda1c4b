/*
 * Moves input from the source to the state once a frame. The state advances even when no events
 * came, since what was pressed last frame must not count as new again.
 */
#include "platform/input/InputPump.h"

#include "platform/core/Time.h"
#include "platform/input/RecordingInput.h"

void InputPump::BeforeUpdate() {
    events_.clear();
    if (source_) source_->Poll(Time::frameCount, events_);
    state_.Advance(events_);
}

namespace {
// What a pump without a source polls.
struct NoInput final : IInputSource {
    void Poll(int64_t, std::vector<InputEvent>&) override {}
};
}  // namespace

void InputPump::RecordInto(InputRecording& recording) {
    if (!source_) source_ = std::make_unique<NoInput>();
    source_ = std::make_unique<RecordingInput>(std::move(source_), recording);
}
