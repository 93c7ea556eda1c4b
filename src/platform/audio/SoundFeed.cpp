/*
 * Queues commands on the game's side and applies the waiting ones, in order, before the mixer
 * renders.
 */
#include "platform/audio/SoundFeed.h"

bool SoundFeed::Send(const SoundCommand& command) {
    if (queue_.Push(command)) return true;
    // Relaxed is enough: the count orders no other data.
    lost_.fetch_add(1, std::memory_order_relaxed);
    return false;
}

void SoundFeed::Fill(int16_t* interleaved, int frames) {
    SoundCommand command;
    while (queue_.Pop(command)) mixer_.Apply(command);
    mixer_.Render(interleaved, frames);
}
