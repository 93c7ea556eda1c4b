#pragma once

#include "platform/input/IInputSource.h"
#include "platform/input/InputRecording.h"

#include <memory>

// Passes another source's events on unchanged and writes each into a recording with its frame,
// beside the real time the frame was given and the screen it was measured on, where those change.
class RecordingInput final : public IInputSource {
public:
    // `into` must outlive this source.
    RecordingInput(std::unique_ptr<IInputSource> inner, InputRecording& into);

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    std::unique_ptr<IInputSource> inner_;
    InputRecording& recording_;
};
