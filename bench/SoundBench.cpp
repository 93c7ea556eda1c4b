// The mixer and the synthesis at the voice cap: sixteen of the race's own sounds at 48 kHz, fed
// from a 60 Hz frame as the game feeds them, with the share of one core it takes.
#include "platform/audio/SoundFeed.h"
#include "platform/audio/SoundMixer.h"
#include "sound/GameSounds.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kFrameSamples = SoundMixer::kSampleRate / 60;
constexpr int kEngines = 6;

SoundCommand Play(uint32_t voice, const SoundShape& shape, const SoundControl& control) {
    SoundCommand command;
    command.kind = SoundCommand::Kind::Play;
    command.voice = voice;
    command.shape = shape;
    command.control = control;
    return command;
}

// Six engines (the player's and five placed bots'), the squeal, the nitro's roar, the shield's
// hum, and seven short sounds started again as they end: coins and knocks, so the cap is full.
void BM_SoundAtTheVoiceCap(benchmark::State& state) {
    SoundFeed feed(16);
    uint32_t voice = 1;
    for (int e = 0; e < kEngines; ++e)
        feed.Send(Play(voice++, GameSounds::Engine(), GameSounds::At({5.0f * e, 0.0f, 10.0f + 8.0f * e}, 0.55f)));
    feed.Send(Play(voice++, GameSounds::Squeal(), {}));
    feed.Send(Play(voice++, GameSounds::NitroRoar(), {}));
    feed.Send(Play(voice++, GameSounds::ShieldHum(), {}));
    SoundShape chime = GameSounds::Engine();
    chime.wave = Wave::Sine;
    chime.frequency = GameSounds::kCoinChimeHz;
    chime.overtoneLevel = 0.35f;
    chime.length = 0.3f;
    SoundShape knock = chime;
    knock.noiseLevel = 0.5f;
    knock.sweepTo = 0.5f;
    knock.sweepSeconds = 0.2f;
    std::vector<int16_t> block(2 * kFrameSamples);
    int frame = 0;
    int frames = 0;
    for (auto _ : state) {
        // Each frame steers every engine; every few frames a short sound starts again.
        for (uint32_t e = 1; e <= kEngines; ++e) {
            SoundCommand control;
            control.kind = SoundCommand::Kind::Control;
            control.voice = e;
            control.control.pitch = 1.0f + 0.002f * static_cast<float>(frame % 500);
            feed.Send(control);
        }
        if (frame % 2 == 0) feed.Send(Play(voice++, frame % 4 == 0 ? chime : knock, {}));
        feed.Fill(block.data(), kFrameSamples);
        benchmark::DoNotOptimize(block.data());
        ++frame;
        ++frames;
    }
    state.counters["voices"] = feed.mixer().liveVoices();
    // Seconds of work per second of sound, in per cent of one core.
    state.counters["core_percent"] = benchmark::Counter(static_cast<double>(frames) / 60.0 / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoundAtTheVoiceCap)->Unit(benchmark::kMicrosecond);

}  // namespace
