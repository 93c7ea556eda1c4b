#pragma once

#include "platform/input/IInputSource.h"
#include "platform/input/InputRecording.h"

#include <cstddef>
#include <memory>

// Gives back a recording's events in the frames they came in, on the screen they were measured
// against: the recorded screen size holds in every frame, whatever the window's. A window's own
// source can be polled beside it, so closing the window still quits; what it reads is dropped.
class ReplayInput final : public IInputSource {
public:
    explicit ReplayInput(InputRecording recording, std::unique_ptr<IInputSource> window = nullptr);

    const InputRecording& recording() const { return recording_; }
    // Every event has been given back.
    bool finished() const { return nextEvent_ == recording_.events.size(); }
    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    void ApplyScreenSize(int64_t frame);

    InputRecording recording_;
    std::unique_ptr<IInputSource> window_;
    std::vector<InputEvent> dropped_;
    size_t nextEvent_ = 0;
    size_t size_ = 0;
};
