/*
 * Mixes a fixed pool of voices into 16-bit stereo. Apply changes the pool and the settings; Render
 * then works through the output in short blocks, cutting one short where a step of the music is
 * due. For each block the active voices get new target levels, are added together and pass through
 * a limiter. Game sounds and music notes enter through the same Play and so compete for the same
 * voice cap. There is no locking: Apply and Render belong on one thread.
 */
#include "platform/audio/SoundMixer.h"

#include "platform/audio/MusicLoop.h"
#include "platform/audio/SineTable.h"

#include <algorithm>
#include <cmath>

namespace {
// Also the longest time, in frames, between two updates of the voices' levels.
constexpr int kBlock = 256;
// The music's own voices, apart from the game's.
constexpr uint32_t kMusicVoices = 0x80000000u;
// Between Sound's low and normal priorities: at the cap a low sound cannot push out a note, a
// normal one can.
constexpr int kMusicPriority = 1;
// Below this the mix is as it is; above it, it bends toward full scale without reaching it.
constexpr float kKnee = 0.6f;
// Keeps samples within about 31784 either way, so the conversion to 16 bits cannot overflow.
constexpr float kCeiling = 0.97f;

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
float NoteFrequency(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

float Limit(float x) {
    const float size = std::fabs(x);
    if (size <= kKnee) return x;
    // The curve leaves the knee with slope 1, so there is no audible corner. An input of 1.0 gives
    // `over` about 1.08 and comes out near 0.79.
    const float over = (size - kKnee) / (kCeiling - kKnee);
    const float bent = kKnee + (kCeiling - kKnee) * over / (1.0f + over);
    return x < 0.0f ? -bent : bent;
}
}  // namespace

// Released voices keep a slot without counting toward the cap, hence three slots for each allowed
// voice: a cap of 16 makes 48. The two buffers hold one full block, the most RenderBlock may be
// asked for.
SoundMixer::SoundMixer(int voiceCap)
    : cap_(voiceCap), voices_(static_cast<size_t>(voiceCap) * 3), left_(kBlock), right_(kBlock) {}

// Fading and waiting voices are found as well, so controls and stops still reach them.
SoundVoice* SoundMixer::Find(uint32_t voice) {
    for (SoundVoice& v : voices_)
        if (v.active() && v.id() == voice) return &v;
    return nullptr;
}

bool SoundMixer::Playing(uint32_t voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const SoundVoice& v) { return v.active() && !v.waiting() && v.id() == voice; });
}

// Leaving out released voices lets a new sound start while an old one is still fading.
int SoundMixer::liveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const SoundVoice& v) { return v.active() && !v.released(); }));
}

void SoundMixer::Apply(const SoundCommand& command) {
    using Kind = SoundCommand::Kind;
    switch (command.kind) {
    case Kind::Play: Play(command); break;
    case Kind::Control:
        if (SoundVoice* v = Find(command.voice)) v->Control(command.control);
        break;
    case Kind::Stop:
        if (SoundVoice* v = Find(command.voice)) v->Release();
        break;
    case Kind::Listener:
        listener_ = command.at;
        listenerRight_ = command.right;
        break;
    case Kind::Volumes:
        master_ = command.master;
        effects_ = command.effects;
        music_ = command.music;
        break;
    case Kind::Pause: paused_ = command.flag; break;
    case Kind::Music:
        if (command.loop == loop_) break;
        loop_ = command.loop;
        step_ = 0;
        // Nothing left to wait for: the next unpaused Render plays the first step at once.
        untilStep_ = 0.0;
        for (SoundVoice& v : voices_)
            if (v.active() && v.bus() == SoundBus::Music) v.Release();
        break;
    }
}

SoundVoice* SoundMixer::FreeSlot() {
    for (SoundVoice& v : voices_)
        if (!v.active()) return &v;
    // Every slot is sounding, fading or waiting: the faintest of the fading ones makes room, else
    // the least important of the waiting ones.
    SoundVoice* faintest = nullptr;
    // Its slot is cut off when reused, so the faintest voice is the one least missed.
    for (SoundVoice& v : voices_)
        if (v.released() && !v.waiting() && (!faintest || v.loudness() < faintest->loudness())) faintest = &v;
    if (faintest) return faintest;
    for (SoundVoice& v : voices_)
        if (v.waiting() && (!faintest || v.priority() < faintest->priority())) faintest = &v;
    // Null when no slot is free, fading or waiting; Play then drops the new sound.
    return faintest;
}

void SoundMixer::Play(const SoundCommand& command) {
    // A short sound that would only wait out a pause is not worth hearing after it.
    if (paused_ && command.bus != SoundBus::Interface && command.shape.length > 0.0f) return;
    // The lowest priority gives way, and among equals the quietest. If the weakest live voice has
    // priority 4, a new sound of 4 replaces it and one of 0 is dropped.
    if (liveVoices() >= cap_) {
        SoundVoice* weakest = nullptr;
        for (SoundVoice& v : voices_) {
            if (!v.active() || v.released()) continue;
            if (!weakest || v.priority() < weakest->priority() ||
                (v.priority() == weakest->priority() && v.loudness() < weakest->loudness()))
                weakest = &v;
        }
        if (!weakest || weakest->priority() > command.priority) return;
        weakest->Yield();
    }
    if (SoundVoice* slot = FreeSlot()) slot->Start(command.voice, command.bus, command.priority, command.shape, command.control);
}

void SoundMixer::ResumeWaiting() {
    // Fills the free places from the highest waiting priority down; the strict comparison lets the
    // earlier slot win a tie.
    for (int live = liveVoices(); live < cap_; ++live) {
        SoundVoice* next = nullptr;
        for (SoundVoice& v : voices_)
            if (v.waiting() && (!next || v.priority() > next->priority())) next = &v;
        if (!next) return;
        next->Resume();
    }
}

// Worked out afresh for each block, since the listener, the volumes, the pause or a voice's
// controls may have changed since the last.
void SoundMixer::SetTargets() {
    ResumeWaiting();
    for (SoundVoice& v : voices_) {
        if (!v.active()) continue;
        // Interface sounds follow the effects volume too.
        float bus = master_ * (v.bus() == SoundBus::Music ? music_ : effects_);
        // A zero target, not a cut, lets the voice glide into the pause.
        if (paused_ && v.bus() != SoundBus::Interface) bus = 0.0f;
        // The same level in both ears as a placed sound gets at the centre, 1 over the square root
        // of 2.
        float left = 0.70710678f;
        float right = 0.70710678f;
        const SoundControl& c = v.control();
        if (c.placed) {
            const float dx = c.at.x - listener_.x, dy = c.at.y - listener_.y, dz = c.at.z - listener_.z;
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            // Full level up to kNearDistance, then falling with distance: twice as far gives half.
            float fall = distance > kNearDistance ? kNearDistance / distance : 1.0f;
            // The last quarter before kFarDistance fades to nothing; at 0.875 of it this factor is
            // 0.5.
            fall *= std::clamp((kFarDistance - distance) / (0.25f * kFarDistance), 0.0f, 1.0f);
            // How far the sound lies along the listener's right, -1 ... 1. Practically on top of
            // the listener there is no direction to divide out, so it counts as the middle.
            const float side = distance > 1e-3f
                                   ? (dx * listenerRight_.x + dy * listenerRight_.y + dz * listenerRight_.z) / distance
                                   : 0.0f;
            // Equal power across the two ears: a quarter turn from full left to full right.
            const float angle = 0.125f * (std::clamp(side, -1.0f, 1.0f) + 1.0f);
            // A quarter turn ahead, the sine is a cosine. Fully right, `angle` is 0.25, which
            // gives left 0 and right 1; the squares always add up to 1 before the fall-off.
            left = SineTable::Turn(angle + 0.25f) * fall;
            right = SineTable::Turn(angle) * fall;
        }
        v.targetLeft = left * bus;
        v.targetRight = right * bus;
    }
}

void SoundMixer::StepMusic() {
    const MusicLoop& loop = *loop_;
    for (int lane = 0; lane < MusicLoop::kLanes; ++lane) {
        const int note = loop.notes[lane][step_];
        if (note == MusicLoop::kRest) continue;
        SoundCommand play;
        // The counter wraps within the lower 31 bits while the top bit stays set, so a note never
        // shares a number with a game sound.
        play.voice = kMusicVoices | (nextMusicVoice_++ & ~kMusicVoices);
        play.bus = SoundBus::Music;
        play.priority = kMusicPriority;
        play.shape = loop.lanes[lane];
        play.shape.frequency = NoteFrequency(note);
        // May be turned down at the cap like any other sound; the step is not tried again.
        Play(play);
    }
    // The limits keep the divisor above zero and the index inside `notes`, whatever `steps` says.
    step_ = (step_ + 1) % std::max(1, std::min(loop.steps, MusicLoop::kMaxSteps));
    // A sixteenth is a quarter of a beat, 15 / beatsPerMinute seconds: 0.15 at 100, so the tempo
    // must be above zero. Adding, not assigning, carries over the fraction of a frame left from
    // the last step and keeps the tempo from drifting.
    untilStep_ += kSampleRate * 15.0 / static_cast<double>(loop.beatsPerMinute);
}

void SoundMixer::Render(int16_t* interleaved, int frames) {
    while (frames > 0) {
        int block = std::min(frames, kBlock);
        // The countdown stands still during a pause, so the tune goes on from the same point.
        if (loop_ && !paused_) {
            if (untilStep_ <= 0.0) StepMusic();
            // Ends the block where the next step falls, so notes start on their own frame. With
            // 100.4 frames to go the block is 101 at most, leaving -0.6 for the next step to
            // absorb. At least one frame keeps the loop moving.
            block = std::min(block, std::max(1, static_cast<int>(std::ceil(untilStep_))));
            untilStep_ -= block;
        }
        RenderBlock(interleaved, block);
        interleaved += 2 * block;
        frames -= block;
    }
}

void SoundMixer::RenderBlock(int16_t* interleaved, int frames) {
    SetTargets();
    // Voices add to what is already there, so each block starts from silence.
    std::fill_n(left_.begin(), frames, 0.0f);
    std::fill_n(right_.begin(), frames, 0.0f);
    for (SoundVoice& v : voices_) {
        if (!v.active()) continue;
        // Held where it was until the pause is over, once its glide down has made it silent.
        if (paused_ && v.bus() != SoundBus::Interface && v.quiet()) continue;
        v.Render(left_.data(), right_.data(), frames);
    }
    for (int i = 0; i < frames; ++i) {
        interleaved[2 * i] = static_cast<int16_t>(std::lrint(Limit(left_[i]) * 32767.0f));
        interleaved[2 * i + 1] = static_cast<int16_t>(std::lrint(Limit(right_[i]) * 32767.0f));
    }
}
