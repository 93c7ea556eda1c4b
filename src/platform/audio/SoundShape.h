#pragma once

#include <cstdint>

// How a sound is made: an oscillator with an overtone and noise, through a low-pass, under an
// attack-decay-sustain-release envelope, with a pitch sweep and a wobble. Plain numbers only, so a
// shape crosses to the audio thread by value.
enum class Wave : uint8_t { Sine, Triangle, Saw, Square, Noise };

// Which volume a sound answers to. Interface sounds (clicks, an advert's ticks) go on while the
// game is paused; effects and music fall silent with it.
enum class SoundBus : uint8_t { Effects, Music, Interface };

struct SoundShape {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;  // Hz at pitch 1
    Wave overtoneWave = Wave::Sine;
    float overtoneRatio = 2.0f;  // of the frequency
    float overtoneLevel = 0.0f;
    float noiseLevel = 0.0f;
    float lowPass = 0.0f;  // cut-off in Hz at brightness 1; 0 leaves the sound open
    // The pitch, and the cut-off with it (so noise sweeps too), glides to sweepTo times its start
    // over sweepSeconds, then stays.
    float sweepTo = 1.0f;
    float sweepSeconds = 0.0f;
    float wobbleRate = 0.0f;   // Hz of the pitch's wobble
    float wobbleDepth = 0.0f;  // share of the pitch
    float tremoloRate = 0.0f;  // Hz of the level's wobble
    float tremoloDepth = 0.0f;  // share of the level
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;
    // Seconds from the start to the release; 0 holds the sound until it is stopped.
    float length = 0.0f;
    // Seconds of silence before it starts: the notes of a sting, played as one.
    float delay = 0.0f;
    float level = 1.0f;
};

// A point in the world, in metres.
struct SoundPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// What a playing sound follows from frame to frame.
struct SoundControl {
    float pitch = 1.0f;       // times the shape's frequency
    float gain = 1.0f;        // times the shape's level
    float brightness = 1.0f;  // times the low-pass cut-off
    bool placed = false;      // heard from `at` by the listener; else straight ahead, at full level
    SoundPoint at;
};
