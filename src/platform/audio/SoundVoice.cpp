/*
 * Synthesizes one sound sample by sample and adds it to a stereo mix. Start clears all earlier
 * state and turns the shape's times into sample counts; Render then runs pitch, oscillators,
 * low-pass, envelope and ear levels in that order, keeping their state between blocks so the wave
 * goes on unbroken. Release, Yield and Resume only switch the stage, and the fade itself happens
 * in later Render calls, where Envelope moves the stage on. A voice that is off or waiting renders
 * nothing and does not age.
 */
#include "platform/audio/SoundVoice.h"

#include "platform/audio/SineTable.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPitchGlideSeconds = 0.03f;

// The cut-off is worked out again this often while it sweeps.
constexpr int kFilterEvery = 64;

// The share of the remaining gap to close per sample so that about 63% of it is gone after
// `seconds`: 0.006 s is 288 samples, which gives about 0.0035.
float Coefficient(float seconds) { return 1.0f - std::exp(-1.0f / (seconds * SoundVoice::kSampleRate)); }

// The same kind of share for a cut-off in Hz: 1000 gives about 0.12. The result 1 takes each new
// sample whole, which leaves the sound unfiltered.
float LowPass(float cutoff) {
    return cutoff > 0.0f ? 1.0f - std::exp(-6.2831853f * std::min(cutoff, 20000.0f) / SoundVoice::kSampleRate) : 1.0f;
}
}  // namespace

void SoundVoice::Start(uint32_t id, SoundBus bus, int priority, const SoundShape& shape, const SoundControl& control) {
    *this = SoundVoice{};
    id_ = id;
    bus_ = bus;
    priority_ = priority;
    shape_ = shape;
    control_ = control;
    stage_ = Stage::Attack;
    delaySamples_ = static_cast<int64_t>(shape.delay * kSampleRate);
    // Includes the delay because age_ counts through it: a delay of 0.5 s and a length of 0.25 s
    // give 24000 and 36000. Zero marks a held sound.
    lengthSamples_ = shape.length > 0.0f ? delaySamples_ + static_cast<int64_t>(shape.length * kSampleRate) : 0;
    pitch_ = control.pitch;
    // Every voice's noise starts from its own id, so a run's sound is the same each time.
    noise_ = id * 2654435761u + 1u;
    if (shape.sweepSeconds > 0.0f && shape.sweepTo > 0.0f) {
        sweepSamples_ = delaySamples_ + static_cast<int64_t>(shape.sweepSeconds * kSampleRate);
        // The factor that, multiplied in once per sample, reaches sweepTo at the end: halving over
        // 0.1 s takes the 4800th root of 0.5, about 0.99986.
        sweepStep_ = std::pow(shape.sweepTo, 1.0f / std::max(1.0f, shape.sweepSeconds * kSampleRate));
    }
}

void SoundVoice::Release(float seconds) {
    yielding_ = false;
    // A waiting voice has already faded to silence, so it ends with no release.
    if (stage_ == Stage::Waiting) stage_ = Stage::Off;
    if (stage_ == Stage::Off) return;
    const float length = seconds >= 0.0f ? seconds : shape_.release;
    // A fade that would end as soon or sooner at its present pace is left alone, so a second
    // release can shorten it but not stretch it.
    if (stage_ == Stage::Release && releaseStep_ * length * kSampleRate >= envelope_) return;
    stage_ = Stage::Release;
    // Measured from the present envelope, so a sound let go in mid-attack fades from where it
    // stands. A length of zero drops it in one sample.
    releaseStep_ = envelope_ / (length > 0.0f ? length * kSampleRate : 1.0f);
}

void SoundVoice::Yield() {
    Release(kStealSeconds);
    // Set after Release, which clears it. Envelope reads it when the fade reaches zero, to choose
    // between waiting and off.
    yielding_ = shape_.length <= 0.0f;
}

void SoundVoice::Resume() {
    if (stage_ != Stage::Waiting) return;
    // The envelope is at zero after the fade, so the sound rises through its attack again, while
    // its age, sweep and phases go on from where they stopped.
    stage_ = Stage::Attack;
    left_ = right_ = 0.0f;
}

float SoundVoice::Oscillator(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine: return SineTable::Turn(phase);
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Noise:
        // The state is shared by a noise wave and the shape's noise level, so a voice using both
        // steps it twice a sample. Read as signed, it scales to between -1 and 1.
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return static_cast<float>(static_cast<int32_t>(noise_)) * (1.0f / 2147483648.0f);
    }
    return 0.0f;
}

float SoundVoice::Envelope() {
    switch (stage_) {
    case Stage::Attack:
        envelope_ += shape_.attack > 0.0f ? 1.0f / (shape_.attack * kSampleRate) : 1.0f;
        if (envelope_ >= 1.0f) {
            envelope_ = 1.0f;
            stage_ = Stage::Decay;
        }
        break;
    case Stage::Decay:
        // With no decay time the drop overshoots, and the test below brings it back to the sustain
        // level in the same sample.
        envelope_ -= shape_.decay > 0.0f ? (1.0f - shape_.sustain) / (shape_.decay * kSampleRate) : 1.0f;
        if (envelope_ <= shape_.sustain) {
            envelope_ = shape_.sustain;
            stage_ = Stage::Sustain;
        }
        break;
    case Stage::Sustain: break;
    case Stage::Release:
        envelope_ -= releaseStep_;
        if (envelope_ <= 0.0f) {
            envelope_ = 0.0f;
            stage_ = yielding_ ? Stage::Waiting : Stage::Off;
            yielding_ = false;
        }
        break;
    case Stage::Waiting:
    case Stage::Off: break;
    }
    return envelope_;
}

void SoundVoice::Render(float* left, float* right, int frames) {
    const float glide = Coefficient(kGlideSeconds);
    const float pitchGlide = Coefficient(kPitchGlideSeconds);
    const float cutoff = shape_.lowPass * control_.brightness;
    // Worked out anew for each block, since the brightness may have changed since the last one.
    filter_ = LowPass(cutoff * sweep_);
    const float level = shape_.level * control_.gain;
    const float tone = 1.0f - shape_.noiseLevel;
    for (int i = 0; i < frames && stage_ != Stage::Off && stage_ != Stage::Waiting; ++i) {
        if (age_ < delaySamples_) {
            ++age_;
            continue;
        }
        // The age passes this value once. A voice already on its way out keeps its own, perhaps
        // quicker, fade.
        if (lengthSamples_ > 0 && age_ == lengthSamples_ && !released()) Release();
        pitch_ += (control_.pitch - pitch_) * pitchGlide;
        if (age_ < sweepSamples_) {
            sweep_ *= sweepStep_;
            if (cutoff > 0.0f && age_ % kFilterEvery == 0) filter_ = LowPass(cutoff * sweep_);
        }
        float ratio = pitch_ * sweep_;
        if (shape_.wobbleDepth > 0.0f) {
            ratio *= 1.0f + shape_.wobbleDepth * SineTable::Turn(wobblePhase_);
            wobblePhase_ += shape_.wobbleRate / kSampleRate;
            if (wobblePhase_ >= 1.0f) wobblePhase_ -= 1.0f;
        }
        const double step = static_cast<double>(shape_.frequency * ratio / kSampleRate);
        float sample = tone * Oscillator(shape_.wave, static_cast<float>(phase_));
        phase_ += step;
        // Taking off the floor keeps the phase within one turn even when a step is longer than a
        // turn.
        phase_ -= std::floor(phase_);
        if (shape_.overtoneLevel > 0.0f) {
            sample += shape_.overtoneLevel * Oscillator(shape_.overtoneWave, static_cast<float>(overtonePhase_));
            overtonePhase_ += step * static_cast<double>(shape_.overtoneRatio);
            overtonePhase_ -= std::floor(overtonePhase_);
        }
        if (shape_.noiseLevel > 0.0f) sample += shape_.noiseLevel * Oscillator(Wave::Noise, 0.0f);
        filtered_ += (sample - filtered_) * filter_;
        float gain = level * Envelope();
        if (shape_.tremoloDepth > 0.0f) {
            // Tremolo only lowers the level: a depth of 0.4 swings it between 1 and 0.6.
            gain *= 1.0f - shape_.tremoloDepth * 0.5f * (1.0f + SineTable::Turn(tremoloPhase_));
            tremoloPhase_ += shape_.tremoloRate / kSampleRate;
            if (tremoloPhase_ >= 1.0f) tremoloPhase_ -= 1.0f;
        }
        left_ += (targetLeft - left_) * glide;
        right_ += (targetRight - right_) * glide;
        const float out = filtered_ * gain;
        left[i] += out * left_;
        right[i] += out * right_;
        ++age_;
    }
}
