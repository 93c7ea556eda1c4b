#include "platform/audio/Sound.h"
#include "platform/audio/SoundOutput.h"
#include "platform/core/Time.h"
#include "platform/log/LogCapture.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"
#include "support/SoundAnalysis.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SoundOutputTest : public EngineTest {};

// A machine without a sound device plays on in silence, and says so once.
TEST_F(SoundOutputTest, WithoutADeviceTheGamePlaysSilentlyWithOneLineInTheLog) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-driver");
    LogCapture log;
    EXPECT_FALSE(SoundOutput::OpenDevice());
    EXPECT_FALSE(Sound::open());
    int lines = 0;
    for (const LogLine& line : log.lines()) lines += line.text.find("plays silently") != std::string::npos;
    EXPECT_EQ(lines, 1);
    Sound::Play(SoundShape{});
    RunFrames(2);
}

// A machine with a device plays through it; the device closes with the engine. (SDL's silent
// driver stands in for a sound card.)
TEST_F(SoundOutputTest, TheDefaultDeviceOpensPlaysAndClosesWithTheEngine) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(SoundOutput::OpenDevice());
    EXPECT_TRUE(Sound::open());
    HeldSound hum;
    hum.Start(SoundShape{}, {});
    RunFrames(3);
    Engine::Get().Reset();
    EXPECT_FALSE(Sound::open());
}

// A WAV that cannot be written is refused before the run, naming the file.
TEST_F(SoundOutputTest, AnAudioFileThatCannotBeWrittenIsRefusedNamingIt) {
    const std::filesystem::path folder = UniqueTempDir("racer-sound-out");
    std::filesystem::create_directories(folder / "taken.wav");
    std::string error;
    EXPECT_FALSE(SoundOutput::OpenFile((folder / "taken.wav").string(), error));
    EXPECT_NE(error.find("taken.wav"), std::string::npos) << error;
    EXPECT_FALSE(Sound::open());
    std::filesystem::remove_all(folder);
}

// The settings panel pauses the race by its time scale: the file falls silent while it is 0 and
// the sound comes back after, on the same clock.
TEST_F(SoundOutputTest, ATimeScaleOfNothingSilencesTheRenderedSound) {
    const std::filesystem::path folder = UniqueTempDir("racer-sound-scale");
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "paused.wav").string();
    std::string error;
    ASSERT_TRUE(SoundOutput::OpenFile(wav, error)) << error;
    HeldSound tone;
    tone.Start(SoundShape{}, {});
    RunFrames(30);
    Time::timeScale = 0.0f;
    RunFrames(30);
    Time::timeScale = 1.0f;
    RunFrames(30);
    tone.Stop();
    ASSERT_TRUE(SoundOutput::Close(error)) << error;
    const RenderedSound sound = RenderedSound::Read(wav);
    ASSERT_EQ(sound.mono.size(), 90u * 800u);
    EXPECT_GT(sound.Rms(0, 30 * 800), 0.05f);
    EXPECT_EQ(sound.Rms(30 * 800 + sound.At(0.1), 60 * 800), 0.0f);
    EXPECT_GT(sound.Rms(60 * 800 + sound.At(0.1), 90 * 800), 0.05f);
    std::filesystem::remove_all(folder);
}

}  // namespace
