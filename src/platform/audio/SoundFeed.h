#pragma once

#include "platform/audio/SoundCommand.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundQueue.h"

#include <atomic>
#include <cstdint>

// Where the game's frame meets the audio thread: the frame sends commands, the thread that
// renders takes them before each block it mixes. Neither side ever waits for the other.
class SoundFeed {
public:
    static constexpr size_t kQueueLength = 1024;

    explicit SoundFeed(int voiceCap = 16) : mixer_(voiceCap) {}

    // The game's side. False when the queue is full and the command is lost.
    bool Send(const SoundCommand& command);
    // Commands lost to a full queue so far.
    uint64_t lost() const { return lost_.load(std::memory_order_relaxed); }

    // The rendering side: the commands sent so far, then `frames` stereo frames of the mix.
    void Fill(int16_t* interleaved, int frames);
    // Only for the rendering side.
    const SoundMixer& mixer() const { return mixer_; }

private:
    SoundQueue<SoundCommand, kQueueLength> queue_;
    SoundMixer mixer_;
    std::atomic<uint64_t> lost_{0};
};
