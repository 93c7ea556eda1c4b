#pragma once

#include "platform/audio/SoundShape.h"

#include <cstdint>

struct MusicLoop;

// The game's way to the sound: what it plays, the volumes and the music. With no output open (a
// headless run without --audio-out) every call does nothing, at once.
class Sound {
public:
    Sound() = delete;

    // Priorities: at the voice cap a sound takes the place of the least important one at or below
    // its own.
    static constexpr int kLowPriority = 0;
    static constexpr int kNormalPriority = 4;
    static constexpr int kHighPriority = 8;

    // A sound played through to its release (its shape has a length).
    static void Play(const SoundShape& shape, const SoundControl& control = {}, SoundBus bus = SoundBus::Effects,
                     int priority = kNormalPriority);

    // Master, effects and music volumes, 0 ... 1; kept for outputs opened later.
    static void SetVolumes(float master, float effects, float music);
    // The loop to play on the music volume; null lets the music end. Asking for the loop that
    // plays leaves it playing.
    static void PlayMusic(const MusicLoop* loop);

    static bool open();

private:
    friend class HeldSound;
    friend class SoundOutput;
    static uint32_t Start(const SoundShape& shape, const SoundControl& control, SoundBus bus, int priority);
    static void Control(uint32_t voice, const SoundControl& control);
    static void Stop(uint32_t voice);
};

// A sound that holds until it is stopped (an engine, a squeal, a hum): it follows the controls it
// is given and stops when its owner goes. A copy (a component cloned from its template) holds none.
class HeldSound {
public:
    HeldSound() = default;
    HeldSound(HeldSound&& other) noexcept;
    HeldSound& operator=(HeldSound&& other) noexcept;
    HeldSound(const HeldSound&) {}
    HeldSound& operator=(const HeldSound& other) {
        if (this != &other) Stop();
        return *this;
    }
    ~HeldSound() { Stop(); }

    void Start(const SoundShape& shape, const SoundControl& control, SoundBus bus = SoundBus::Effects,
               int priority = Sound::kNormalPriority);
    void Control(const SoundControl& control);
    void Stop();
    // Started and not stopped since (the mixer may still have let it go at the voice cap).
    bool playing() const { return voice_ != 0; }

private:
    uint32_t voice_ = 0;
};
