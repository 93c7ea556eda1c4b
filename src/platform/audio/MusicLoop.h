#pragma once

#include "platform/audio/SoundShape.h"

#include <array>
#include <cstdint>

// A looped tune of a few lanes of sixteenth steps, each lane played with its own shape. The audio
// thread reads it while it plays, so a loop lives as long as the program (static data).
struct MusicLoop {
    static constexpr int kLanes = 4;
    static constexpr int kMaxSteps = 64;
    static constexpr int8_t kRest = -1;

    float beatsPerMinute = 100.0f;
    int steps = 16;
    std::array<SoundShape, kLanes> lanes;
    // MIDI note numbers (69 is A at 440 Hz), or kRest.
    std::array<std::array<int8_t, kMaxSteps>, kLanes> notes{};
};
