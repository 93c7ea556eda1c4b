/*
 * Advances the state even without a source, so that one-frame presses and releases still expire.
 */
#include "platform/input/InputPump.h"

#include "platform/core/Time.h"

void InputPump::BeforeUpdate() {
    events_.clear();
    if (source_) source_->Poll(Time::frameCount, events_);
    state_.Advance(events_);
}
