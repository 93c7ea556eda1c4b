#include "platform/input/ReplayInput.h"

#include "platform/input/Screen.h"

ReplayInput::ReplayInput(InputRecording recording) : recording_(std::move(recording)) {
    if (!recording_.screenSizes.empty()) ApplyScreenSize(recording_.screenSizes.front().frame);
}

void ReplayInput::Poll(int64_t frame, std::vector<InputEvent>& out) {
    ApplyScreenSize(frame);
    const auto& events = recording_.events;
    for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame; ++nextEvent_)
        out.push_back(events[nextEvent_].event);
}

void ReplayInput::ApplyScreenSize(int64_t frame) {
    const auto& sizes = recording_.screenSizes;
    for (; nextSize_ < sizes.size() && sizes[nextSize_].frame <= frame; ++nextSize_) {
        Screen::width = sizes[nextSize_].width;
        Screen::height = sizes[nextSize_].height;
    }
}
