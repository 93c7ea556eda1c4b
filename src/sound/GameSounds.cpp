#include "sound/GameSounds.h"

#include "platform/audio/MusicLoop.h"
#include "platform/audio/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "sound/CoinChimeRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace {

CoinChimeRun coinRun;
const bool kStaticsReset = Engine::AddResetHook([] { coinRun = {}; });

float Note(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

SoundShape Tone(Wave wave, float frequency, float length, float level) {
    SoundShape s;
    s.wave = wave;
    s.frequency = frequency;
    s.length = length;
    s.level = level;
    return s;
}

// A struck note: a quick attack and a fall to nothing over `decay`.
SoundShape Struck(Wave wave, float frequency, float decay, float level) {
    SoundShape s = Tone(wave, frequency, decay, level);
    s.attack = 0.002f;
    s.decay = decay;
    s.sustain = 0.0f;
    s.release = 0.02f;
    return s;
}

void Notes(Wave wave, std::initializer_list<int> notes, float gap, float decay, float level, float lowPass) {
    float delay = 0.0f;
    for (const int note : notes) {
        SoundShape s = Struck(wave, Note(note), decay, level);
        s.overtoneWave = Wave::Sine;
        s.overtoneRatio = 2.0f;
        s.overtoneLevel = 0.3f;
        s.lowPass = lowPass;
        s.delay = delay;
        Sound::Play(s);
        delay += gap;
    }
}

}  // namespace

namespace GameSounds {

SoundControl At(const Vector3& at, float gain) {
    SoundControl control;
    control.gain = gain;
    control.placed = true;
    control.at = {at.x, at.y, at.z};
    return control;
}

// A saw at the firing note with a square an octave down for the lumpy beat of the cylinders,
// a little grit of noise, all through a low-pass the throttle opens.
SoundShape Engine() {
    SoundShape s;
    s.wave = Wave::Saw;
    s.frequency = 100.0f;
    s.overtoneWave = Wave::Square;
    s.overtoneRatio = 0.5f;
    s.overtoneLevel = 0.3f;
    s.noiseLevel = 0.06f;
    s.lowPass = 420.0f;
    s.attack = 0.08f;
    s.release = 0.25f;
    s.level = 0.3f;
    return s;
}

// A high, slightly wavering triangle with hiss: rubber dragged sideways.
SoundShape Squeal() {
    SoundShape s;
    s.wave = Wave::Triangle;
    s.frequency = 980.0f;
    s.overtoneWave = Wave::Sine;
    s.overtoneRatio = 1.51f;
    s.overtoneLevel = 0.35f;
    s.noiseLevel = 0.3f;
    s.lowPass = 3200.0f;
    s.wobbleRate = 7.0f;
    s.wobbleDepth = 0.025f;
    s.attack = 0.06f;
    s.release = 0.15f;
    s.level = 0.12f;
    return s;
}

// Rushing noise over a low saw, throbbing: the boost's burn.
SoundShape NitroRoar() {
    SoundShape s;
    s.wave = Wave::Saw;
    s.frequency = 70.0f;
    s.noiseLevel = 0.55f;
    s.lowPass = 1100.0f;
    s.tremoloRate = 11.0f;
    s.tremoloDepth = 0.3f;
    s.attack = 0.25f;
    s.release = 0.4f;
    s.level = 0.28f;
    return s;
}

// Two sines a fifth apart, beating slowly: the shield's field.
SoundShape ShieldHum() {
    SoundShape s;
    s.wave = Wave::Sine;
    s.frequency = 110.0f;
    s.overtoneWave = Wave::Sine;
    s.overtoneRatio = 1.503f;
    s.overtoneLevel = 0.6f;
    s.tremoloRate = 5.0f;
    s.tremoloDepth = 0.35f;
    s.wobbleRate = 0.7f;
    s.wobbleDepth = 0.01f;
    s.attack = 0.3f;
    s.release = 0.4f;
    s.level = 0.2f;
    return s;
}

// A bell: a sine with a bright overtone, climbing with a quick run of coins.
void CoinCounted() {
    SoundShape s = Struck(Wave::Sine, kCoinChimeHz, 0.28f, 0.22f);
    s.overtoneRatio = 2.76f;
    s.overtoneLevel = 0.35f;
    SoundControl control;
    control.pitch = coinRun.Next(Time::time);
    Sound::Play(s, control);
}

// Short soft squares; GO an octave higher and held longer.
void CountdownBeep(bool go) {
    SoundShape s = Tone(Wave::Square, go ? 1046.5f : 523.25f, go ? 0.45f : 0.16f, 0.22f);
    s.lowPass = 3000.0f;
    s.attack = 0.004f;
    s.release = 0.04f;
    Sound::Play(s, {}, SoundBus::Effects, Sound::kHighPriority);
}

// A thump of filtered noise over a low sine that falls in pitch, louder, longer and lower the
// harder the hit; cars clank, traps ring, obstacles crunch.
void Impact(ImpactKind kind, float strength, const Vector3& at) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    SoundShape s = Struck(Wave::Sine, 72.0f, 0.18f + 0.25f * strength, 0.35f + 0.55f * strength);
    s.noiseLevel = 0.55f;
    s.lowPass = 700.0f + 900.0f * strength;
    s.sweepTo = 0.5f;
    s.sweepSeconds = 0.2f;
    switch (kind) {
    case ImpactKind::Car:
        s.overtoneWave = Wave::Square;
        s.overtoneRatio = 2.9f;
        s.overtoneLevel = 0.25f;
        break;
    case ImpactKind::Wall: break;
    case ImpactKind::Trap:
        s.overtoneWave = Wave::Triangle;
        s.overtoneRatio = 4.1f;
        s.overtoneLevel = 0.45f;
        s.decay += 0.2f;
        s.length = s.decay;
        break;
    case ImpactKind::Obstacle:
        s.wave = Wave::Saw;
        s.frequency = 95.0f;
        s.noiseLevel = 0.7f;
        s.lowPass += 1200.0f;
        break;
    }
    Sound::Play(s, At(at));
}

// Noise swept up through an opening low-pass.
void NitroWhoosh() {
    SoundShape s = Tone(Wave::Noise, 200.0f, 0.5f, 0.35f);
    s.noiseLevel = 1.0f;
    s.lowPass = 250.0f;
    s.sweepTo = 12.0f;
    s.sweepSeconds = 0.45f;
    s.attack = 0.05f;
    s.release = 0.25f;
    Sound::Play(s);
}

// A rising hiss over a climbing saw.
void RocketLaunch(const Vector3& at) {
    SoundShape s = Tone(Wave::Saw, 160.0f, 0.6f, 0.3f);
    s.noiseLevel = 0.6f;
    s.lowPass = 900.0f;
    s.sweepTo = 3.0f;
    s.sweepSeconds = 0.6f;
    s.attack = 0.02f;
    s.release = 0.3f;
    Sound::Play(s, At(at));
}

// A deep boom: noise falling through a closing low-pass over a sinking sine.
void Explosion(const Vector3& at) {
    SoundShape s = Struck(Wave::Sine, 60.0f, 1.1f, 0.8f);
    s.noiseLevel = 0.75f;
    s.lowPass = 2200.0f;
    s.sweepTo = 0.2f;
    s.sweepSeconds = 0.9f;
    Sound::Play(s, At(at), SoundBus::Effects, Sound::kHighPriority);
}

// A tiny falling blip; it plays over a paused game too.
void Click() {
    SoundShape s = Struck(Wave::Sine, 1800.0f, 0.03f, 0.2f);
    s.sweepTo = 0.6f;
    s.sweepSeconds = 0.03f;
    Sound::Play(s, {}, SoundBus::Interface, Sound::kHighPriority);
}

void MoneyTick() {
    SoundShape s = Struck(Wave::Square, 2637.0f, 0.02f, 0.07f);
    s.lowPass = 5000.0f;
    Sound::Play(s, {}, SoundBus::Interface);
}

// A rising fanfare for a win, a shorter climb for the podium, a shrug further back.
void FinishSting(int place) {
    if (place == 1) Notes(Wave::Square, {72, 76, 79, 84, 88}, 0.1f, 0.45f, 0.12f, 2800.0f);
    else if (place <= 3) Notes(Wave::Square, {72, 76, 79}, 0.12f, 0.4f, 0.11f, 2200.0f);
    else Notes(Wave::Triangle, {72, 71, 67}, 0.16f, 0.4f, 0.16f, 0.0f);
}

// Falling semitones on a dull saw.
void LevelFailedSting() { Notes(Wave::Saw, {67, 66, 65, 64}, 0.22f, 0.5f, 0.12f, 900.0f); }

const MusicLoop& MenuLoop() {
    static const MusicLoop loop = [] {
        MusicLoop l;
        l.beatsPerMinute = 104.0f;
        l.steps = 64;
        // Bass, chords, a bell lead and a soft tick of noise.
        SoundShape bass = Struck(Wave::Triangle, 110.0f, 0.35f, 0.22f);
        SoundShape chord = Struck(Wave::Square, 220.0f, 0.25f, 0.05f);
        chord.lowPass = 1200.0f;
        SoundShape lead = Struck(Wave::Sine, 440.0f, 0.3f, 0.1f);
        lead.overtoneRatio = 3.0f;
        lead.overtoneLevel = 0.2f;
        SoundShape tick = Struck(Wave::Noise, 1000.0f, 0.03f, 0.04f);
        tick.noiseLevel = 1.0f;
        l.lanes = {bass, chord, lead, tick};
        for (auto& lane : l.notes) lane.fill(MusicLoop::kRest);
        // C, A minor, F, G: a bar of sixteen steps each.
        constexpr std::array<int, 4> roots = {48, 45, 41, 43};
        constexpr std::array<std::array<int, 3>, 4> chords = {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
        constexpr std::array<int, 16> melody = {76, -1, 79, -1, 76, 74, -1, 72, -1, -1, 74, -1, 76, -1, -1, -1};
        for (int bar = 0; bar < 4; ++bar) {
            for (int s = 0; s < 16; ++s) {
                const int step = bar * 16 + s;
                if (s % 4 == 0) l.notes[0][step] = static_cast<int8_t>(roots[bar]);
                if (s % 4 == 2) l.notes[1][step] = static_cast<int8_t>(chords[bar][(s / 4) % 3]);
                const int m = melody[s];
                if (m >= 0 && bar != 3) l.notes[2][step] = static_cast<int8_t>(m);
                if (s % 2 == 1) l.notes[3][step] = 60;
            }
        }
        return l;
    }();
    return loop;
}

void PlayMenuMusic() { Sound::PlayMusic(&MenuLoop()); }
void StopMusic() { Sound::PlayMusic(nullptr); }

}  // namespace GameSounds
