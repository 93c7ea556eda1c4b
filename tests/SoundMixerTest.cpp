#include "platform/audio/MusicLoop.h"
#include "platform/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kRate = SoundMixer::kSampleRate;

SoundShape Tone(float frequency = 440.0f, float level = 0.5f) {
    SoundShape shape;
    shape.frequency = frequency;
    shape.level = level;
    return shape;
}

SoundCommand Play(uint32_t voice, const SoundShape& shape, int priority = 0, SoundBus bus = SoundBus::Effects) {
    SoundCommand command;
    command.kind = SoundCommand::Kind::Play;
    command.voice = voice;
    command.shape = shape;
    command.priority = static_cast<int8_t>(priority);
    command.bus = bus;
    return command;
}

SoundCommand Simple(SoundCommand::Kind kind, uint32_t voice = 0) {
    SoundCommand command;
    command.kind = kind;
    command.voice = voice;
    return command;
}

SoundCommand Paused(bool paused) {
    SoundCommand command = Simple(SoundCommand::Kind::Pause);
    command.flag = paused;
    return command;
}

SoundCommand Volumes(float master, float effects, float music) {
    SoundCommand command = Simple(SoundCommand::Kind::Volumes);
    command.master = master;
    command.effects = effects;
    command.music = music;
    return command;
}

struct Stereo {
    std::vector<int16_t> samples;
    int frames() const { return static_cast<int>(samples.size() / 2); }
    float Rms(int channel, int from, int to) const {
        double sum = 0.0;
        for (int i = from; i < to; ++i) sum += std::pow(samples[2 * i + channel] / 32768.0, 2);
        return static_cast<float>(std::sqrt(sum / std::max(1, to - from)));
    }
    int Largest() const {
        int largest = 0;
        for (int16_t s : samples) largest = std::max(largest, std::abs(static_cast<int>(s)));
        return largest;
    }
    // The largest step from one sample to the next on either ear.
    int LargestStep() const {
        int largest = 0;
        for (size_t i = 2; i < samples.size(); ++i)
            largest = std::max(largest, std::abs(samples[i] - samples[i - 2]));
        return largest;
    }
};

Stereo Render(SoundMixer& mixer, float seconds) {
    Stereo out;
    out.samples.resize(2 * static_cast<size_t>(seconds * kRate));
    // In blocks of several sizes, as a device asks.
    int done = 0;
    for (int block = 300; done < out.frames(); block = block == 300 ? 1024 : 300) {
        const int frames = std::min(block, out.frames() - done);
        mixer.Render(out.samples.data() + 2 * done, frames);
        done += frames;
    }
    return out;
}

// Every change a player can make happen at any moment glides: no step between two samples is
// larger than the tone's own steepest one.
TEST(SoundMixerTest, NothingClicksWhenASoundStartsStopsOrIsTurnedDown) {
    const SoundShape tone = Tone(440.0f, 0.5f);
    // The steepest a 440 Hz sine of that level gets, in samples, with room for the ramp's rounding.
    const int steepest = static_cast<int>(0.5f * 32767.0f * 6.2832f * 440.0f / kRate * 1.1f) + 2;
    const std::vector<std::pair<const char*, std::function<void(SoundMixer&)>>> changes = {
        {"stop", [](SoundMixer& m) { m.Apply(Simple(SoundCommand::Kind::Stop, 1)); }},
        {"master volume to nothing", [](SoundMixer& m) { m.Apply(Volumes(0.0f, 1.0f, 1.0f)); }},
        {"pause", [](SoundMixer& m) { m.Apply(Paused(true)); }},
        {"a louder sound takes its place",
         [&](SoundMixer& m) {
             SoundShape other = tone;
             other.level = 0.0f;
             m.Apply(Play(2, other, 5));
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        SoundMixer mixer(1);
        // Starting with an instant attack still glides in.
        SoundShape sharp = tone;
        sharp.attack = 0.0f;
        mixer.Apply(Play(1, sharp));
        Stereo before = Render(mixer, 0.1f);
        change(mixer);
        Stereo after = Render(mixer, 0.1f);
        before.samples.insert(before.samples.end(), after.samples.begin(), after.samples.end());
        EXPECT_LE(before.LargestStep(), steepest);
        EXPECT_LT(after.Rms(0, after.frames() - 480, after.frames()), 1e-3f);
    }
}

// At the cap a new sound takes the place of the least important one at or below its priority,
// the quietest of those first; one less important than all that play is not heard. A held sound
// that gave way comes back once there is room.
TEST(SoundMixerTest, TheVoiceCapGivesWayByPriorityThenLoudness) {
    SoundMixer mixer(3);
    mixer.Apply(Play(1, Tone(300.0f, 0.3f), 2));
    mixer.Apply(Play(2, Tone(400.0f, 0.1f), 2));
    mixer.Apply(Play(3, Tone(500.0f, 0.3f), 6));
    Render(mixer, 0.05f);
    mixer.Apply(Play(4, Tone(600.0f, 0.3f), 4));
    EXPECT_EQ(mixer.liveVoices(), 3);
    Render(mixer, 0.05f);
    EXPECT_FALSE(mixer.Playing(2)) << "the quieter of the two least important";
    EXPECT_TRUE(mixer.Playing(1));
    EXPECT_TRUE(mixer.Playing(4));
    mixer.Apply(Play(5, Tone(700.0f, 0.3f), 1));
    EXPECT_FALSE(mixer.Playing(5)) << "below every sound playing";
    EXPECT_EQ(mixer.liveVoices(), 3);
    mixer.Apply(Simple(SoundCommand::Kind::Stop, 4));
    Render(mixer, 0.2f);
    EXPECT_TRUE(mixer.Playing(2)) << "back in the place that came free";
    EXPECT_EQ(mixer.liveVoices(), 3);
}

SoundCommand Listener() {
    SoundCommand command = Simple(SoundCommand::Kind::Listener);
    command.at = {0.0f, 0.0f, 0.0f};
    command.right = {1.0f, 0.0f, 0.0f};
    return command;
}

// A placed sound is heard from where it is: louder in the ear it is on, softer with distance,
// and not at all beyond the far distance.
TEST(SoundMixerTest, ThePlacedSoundsPanAndFallOffWithDistance) {
    const auto heard = [](SoundPoint at) {
        SoundMixer mixer;
        mixer.Apply(Listener());
        SoundCommand play = Play(1, Tone());
        play.control.placed = true;
        play.control.at = at;
        mixer.Apply(play);
        const Stereo out = Render(mixer, 0.2f);
        return std::pair{out.Rms(0, 4800, out.frames()), out.Rms(1, 4800, out.frames())};
    };
    const float near = SoundMixer::kNearDistance;
    const auto [centreLeft, centreRight] = heard({0.0f, 0.0f, near});
    EXPECT_NEAR(centreLeft, centreRight, 1e-3f);
    const auto [rightLeft, rightRight] = heard({near, 0.0f, 0.0f});
    EXPECT_LT(rightLeft, 0.05f * rightRight);
    EXPECT_NEAR(rightRight * rightRight, centreLeft * centreLeft + centreRight * centreRight, 1e-3f)
        << "equal power across the ears";
    const auto [farLeft, farRight] = heard({0.0f, 0.0f, 2.0f * near});
    EXPECT_NEAR(farLeft, 0.5f * centreLeft, 2e-3f);
    const auto [goneLeft, goneRight] = heard({0.0f, 0.0f, SoundMixer::kFarDistance + 1.0f});
    EXPECT_LT(goneLeft + goneRight, 1e-4f);
}

// A pause silences the game's sounds and holds them; they come back where they were after it. A
// short sound asked for during it is dropped, an interface sound plays.
TEST(SoundMixerTest, APauseSilencesTheGameAndBringsItBack) {
    SoundMixer mixer;
    mixer.Apply(Play(1, Tone(300.0f)));
    Render(mixer, 0.05f);
    mixer.Apply(Paused(true));
    SoundShape chime = Tone(900.0f);
    chime.length = 0.1f;
    mixer.Apply(Play(2, chime));
    const Stereo paused = Render(mixer, 0.3f);
    EXPECT_LT(paused.Rms(0, 4800, paused.frames()), 1e-4f);
    EXPECT_FALSE(mixer.Playing(2));
    mixer.Apply(Play(3, chime, 0, SoundBus::Interface));
    EXPECT_GT(Render(mixer, 0.05f).Rms(0, 0, 2400), 0.05f);
    mixer.Apply(Paused(false));
    const Stereo after = Render(mixer, 0.2f);
    EXPECT_GT(after.Rms(0, 4800, after.frames()), 0.2f);
}

// Many loud sounds at once bend toward full scale and never reach it.
TEST(SoundMixerTest, ALoudMixNeverReachesFullScale) {
    SoundMixer mixer(16);
    for (uint32_t v = 1; v <= 16; ++v) {
        SoundShape shape = Tone(100.0f * v, 1.0f);
        shape.wave = Wave::Square;
        mixer.Apply(Play(v, shape));
    }
    const Stereo out = Render(mixer, 0.2f);
    EXPECT_LT(out.Largest(), 32767);
    EXPECT_GT(out.Largest(), 30000);
}

// The music loop plays its notes on its steps, on the music volume alone.
TEST(SoundMixerTest, TheMusicLoopPlaysOnItsStepsOnTheMusicVolume) {
    static MusicLoop loop = [] {
        MusicLoop l;
        l.beatsPerMinute = 120.0f;  // a step is 125 ms
        l.steps = 4;
        l.lanes[0] = Tone(440.0f, 0.5f);
        l.lanes[0].length = 0.05f;
        l.lanes[0].release = 0.005f;
        for (auto& lane : l.notes) lane.fill(MusicLoop::kRest);
        l.notes[0][0] = 69;
        l.notes[0][2] = 81;
        return l;
    }();
    SoundMixer mixer;
    SoundCommand music = Simple(SoundCommand::Kind::Music);
    music.loop = &loop;
    mixer.Apply(music);
    const Stereo out = Render(mixer, 0.5f);
    const int step = kRate / 8;
    EXPECT_GT(out.Rms(0, 0, 2000), 0.1f);
    EXPECT_LT(out.Rms(0, step + 200, 2 * step), 1e-4f) << "a rest";
    EXPECT_GT(out.Rms(0, 2 * step, 2 * step + 2000), 0.1f);
    mixer.Apply(Volumes(1.0f, 1.0f, 0.0f));
    const Stereo off = Render(mixer, 0.5f);
    EXPECT_LT(off.Rms(0, 2400, off.frames()), 1e-4f);
}

}  // namespace
