/*
 * Counts down the current entry's remaining time each frame and enters the next one when it runs
 * out, looping or stopping at the end.
 */
#include "platform/device/RumblePattern.h"

#include "platform/core/Time.h"
#include "platform/device/ControllerRumble.h"

#include <algorithm>

void RumblePattern::Play(std::vector<int64_t> pattern, int repeat) {
    pattern_ = std::move(pattern);
    repeat_ = repeat;
    // An empty pattern never starts, which keeps Enter from indexing past its end.
    playing_ = !pattern_.empty();
    if (playing_) Enter(0);
}

void RumblePattern::Stop() {
    if (playing_) ControllerRumble::Stop();
    playing_ = false;
}

void RumblePattern::BeforeUpdate() {
    if (!playing_) return;
    leftMs_ -= Time::unscaledDeltaTime * 1000.0;
    // A pattern of zeros that repeats must not spin here forever.
    for (size_t steps = 0; playing_ && leftMs_ <= 0.0 && steps <= pattern_.size(); ++steps) {
        size_t next = index_ + 1;
        if (next == pattern_.size()) {
            if (repeat_ < 0) {
                playing_ = false;
                break;
            }
            next = static_cast<size_t>(repeat_);
        }
        // Enter overwrites leftMs_, so the overshoot is saved and added back. With 5 ms left, a 16
        // ms frame leaves -11, and a following 100 ms entry starts at 89.
        const double carried = leftMs_;
        Enter(next);
        leftMs_ += carried;
    }
}

void RumblePattern::Enter(size_t index) {
    index_ = index;
    // Negative durations count as zero.
    leftMs_ = static_cast<double>(std::max<int64_t>(pattern_[index], 0));
    // Even entries are pauses, odd ones vibrate.
    if (index % 2 == 1) ControllerRumble::Start(pattern_[index]);
}
