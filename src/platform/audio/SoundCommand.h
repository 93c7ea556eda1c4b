#pragma once

#include "platform/audio/SoundShape.h"

#include <cstdint>

struct MusicLoop;

// One thing the game tells the mixer.
struct SoundCommand {
    enum class Kind : uint8_t { Play, Control, Stop, Listener, Volumes, Pause, Music };

    Kind kind = Kind::Play;
    uint32_t voice = 0;  // Play, Control, Stop
    SoundBus bus = SoundBus::Effects;
    int8_t priority = 0;  // Play: a higher one takes the place of a lower one at the cap
    bool flag = false;    // Pause: paused
    SoundShape shape;     // Play
    SoundControl control; // Play, Control
    SoundPoint at;        // Listener: position
    SoundPoint right;     // Listener: its right, a unit vector
    float master = 1.0f;  // Volumes
    float effects = 1.0f;
    float music = 1.0f;
    const MusicLoop* loop = nullptr;  // Music: null stops it
};
