#pragma once

#include "platform/input/IInputSource.h"
#include "platform/input/InputRecording.h"

#include <cstddef>

// Gives back a recording's events in the frames they came in, on the screen they were measured
// against: the screen size is the recorded one from the start.
class ReplayInput final : public IInputSource {
public:
    explicit ReplayInput(InputRecording recording);

    const InputRecording& recording() const { return recording_; }
    // Every event has been given back.
    bool finished() const { return nextEvent_ == recording_.events.size(); }
    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    void ApplyScreenSize(int64_t frame);

    InputRecording recording_;
    size_t nextEvent_ = 0;
    size_t nextSize_ = 0;
};
