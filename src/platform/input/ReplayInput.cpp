/*
 * Plays a recording back through two cursors, nextEvent_ and size_, that only move forward, so
 * frames must be polled in rising order. Each poll drains the window's source, sets the recorded
 * screen size and then hands out the events that are due.
 */
#include "platform/input/ReplayInput.h"

#include "platform/input/Screen.h"

ReplayInput::ReplayInput(InputRecording recording, std::unique_ptr<IInputSource> window)
    : recording_(std::move(recording)), window_(std::move(window)) {
    // Sets the size before the first Poll, for code that reads Screen earlier.
    if (!recording_.screenSizes.empty()) ApplyScreenSize(recording_.screenSizes.front().frame);
}

void ReplayInput::Poll(int64_t frame, std::vector<InputEvent>& out) {
    if (window_) {
        dropped_.clear();
        window_->Poll(frame, dropped_);
    }
    // Must follow the window's poll, which may have written its own size to Screen.
    ApplyScreenSize(frame);
    const auto& events = recording_.events;
    // Using <= also delivers events of skipped frames: Poll(7) gives back those of 5 and 6 that
    // are still waiting.
    for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame; ++nextEvent_)
        out.push_back(events[nextEvent_].event);
}

void ReplayInput::ApplyScreenSize(int64_t frame) {
    const auto& sizes = recording_.screenSizes;
    if (sizes.empty()) return;
    while (size_ + 1 < sizes.size() && sizes[size_ + 1].frame <= frame) ++size_;
    // Every frame: a window drawn at another size sets the screen to its own.
    Screen::width = sizes[size_].width;
    Screen::height = sizes[size_].height;
}
