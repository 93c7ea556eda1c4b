#pragma once

#include "platform/audio/SoundShape.h"

#include <cstdint>

// One playing sound on the audio thread: its oscillators, filter and envelope, and the level it
// glides to in each ear. Every change of level is a glide of a few milliseconds, so nothing clicks.
class SoundVoice {
public:
    static constexpr float kSampleRate = 48000.0f;
    // The time a level change takes to settle most of the way.
    static constexpr float kGlideSeconds = 0.006f;
    // How fast a voice goes when a more important one takes its place.
    static constexpr float kStealSeconds = 0.008f;

    void Start(uint32_t id, SoundBus bus, int priority, const SoundShape& shape, const SoundControl& control);
    void Control(const SoundControl& control) { control_ = control; }
    // Into the release; with `seconds` a release that short instead of the shape's.
    void Release(float seconds = -1.0f);
    // Gives its place to a more important sound: a held sound goes quiet and waits, holding its
    // controls, to come back when a place is free; a short one ends.
    void Yield();
    void Resume();
    // Adds `frames` samples to the two ears.
    void Render(float* left, float* right, int frames);

    // The level each ear glides to, set by the mixer before each block.
    float targetLeft = 0.0f;
    float targetRight = 0.0f;

    bool active() const { return stage_ != Stage::Off; }
    // Not counted against the cap: on its way out, or waiting for a place.
    bool released() const { return stage_ == Stage::Release || stage_ == Stage::Off || stage_ == Stage::Waiting; }
    bool waiting() const { return stage_ == Stage::Waiting; }
    // The glide has brought both ears below anything a 16-bit sample shows.
    bool quiet() const { return left_ + right_ < 2e-4f; }
    uint32_t id() const { return id_; }
    SoundBus bus() const { return bus_; }
    int priority() const { return priority_; }
    float loudness() const { return envelope_ * shape_.level * control_.gain * (left_ + right_); }
    const SoundControl& control() const { return control_; }
    bool oneShot() const { return shape_.length > 0.0f; }

private:
    enum class Stage : uint8_t { Off, Attack, Decay, Sustain, Release, Waiting };

    float Oscillator(Wave wave, float phase);
    float Envelope();

    uint32_t id_ = 0;
    SoundBus bus_ = SoundBus::Effects;
    int priority_ = 0;
    SoundShape shape_;
    SoundControl control_;
    Stage stage_ = Stage::Off;
    float envelope_ = 0.0f;
    float releaseStep_ = 0.0f;
    bool yielding_ = false;  // waits once its release is over
    int64_t age_ = 0;  // samples since the start
    int64_t lengthSamples_ = 0;
    int64_t delaySamples_ = 0;
    float filter_ = 1.0f;  // the low-pass's share of each new sample
    double phase_ = 0.0;
    double overtonePhase_ = 0.0;
    float wobblePhase_ = 0.0f;
    float tremoloPhase_ = 0.0f;
    float sweep_ = 1.0f;
    float sweepStep_ = 1.0f;
    int64_t sweepSamples_ = 0;
    float pitch_ = 1.0f;  // the control's pitch, glided
    float filtered_ = 0.0f;
    uint32_t noise_ = 1;
    float left_ = 0.0f;
    float right_ = 0.0f;
};
