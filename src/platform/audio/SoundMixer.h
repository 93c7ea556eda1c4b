#pragma once

#include "platform/audio/SoundCommand.h"
#include "platform/audio/SoundVoice.h"

#include <cstdint>
#include <vector>

struct MusicLoop;

// Mixes the playing voices into 48 kHz stereo: a cap on voices, where a more important sound takes
// the place of the least important, quietest one; master, effects and music volumes; a listener
// that hears placed sounds fall off with distance and pans them left and right; a pause that
// silences the game's sounds and holds them where they were; and the music loop's sequencer.
// It runs on one thread only, the one that renders.
class SoundMixer {
public:
    static constexpr int kSampleRate = 48000;
    // Distance within which a placed sound is heard at its full level, and beyond which not at all.
    static constexpr float kNearDistance = 10.0f;
    static constexpr float kFarDistance = 150.0f;

    explicit SoundMixer(int voiceCap = 16);

    void Apply(const SoundCommand& command);
    // Fills `frames` stereo frames, left then right, as 16-bit samples.
    void Render(int16_t* interleaved, int frames);

    int voiceCap() const { return cap_; }
    // Voices that are sounding and not on their way out.
    int liveVoices() const;
    // Sounding, not waiting for a place.
    bool Playing(uint32_t voice) const;

private:
    SoundVoice* Find(uint32_t voice);
    void Play(const SoundCommand& command);
    SoundVoice* FreeSlot();
    // Held sounds that gave their place come back while there is room.
    void ResumeWaiting();
    void SetTargets();
    void StepMusic();
    void RenderBlock(int16_t* interleaved, int frames);

    int cap_;
    std::vector<SoundVoice> voices_;
    SoundPoint listener_;
    SoundPoint listenerRight_{1.0f, 0.0f, 0.0f};
    float master_ = 1.0f;
    float effects_ = 1.0f;
    float music_ = 1.0f;
    bool paused_ = false;
    const MusicLoop* loop_ = nullptr;
    int step_ = 0;
    double untilStep_ = 0.0;  // samples to the next step of the loop
    uint32_t nextMusicVoice_ = 0;
    std::vector<float> left_;
    std::vector<float> right_;
};
