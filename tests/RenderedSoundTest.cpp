// Level 1 raced by the autoplay with its sound rendered, and the sound checked against what the
// race did, frame by frame.
#include "app/autoplay/Autoplay.h"
#include "app/cli/LaunchOptions.h"
#include "app/run/GameRun.h"
#include "economy/Money.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/VehicleController.h"
#include "race/GameManager.h"
#include "race/StartCounter.h"
#include "sound/CoinChimeRun.h"
#include "sound/EngineRevs.h"
#include "sound/GameSounds.h"
#include "support/Artefacts.h"
#include "support/SoundAnalysis.h"
#include "support/TempDir.h"
#include "vehicle/CarPathController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSamplesPerFrame = 800;  // 48 kHz at the fixed 1/60 s frame
constexpr double kBeepHz = 523.25;
constexpr double kGoHz = 1046.5;
// The race is paused this many frames into it, for this many frames.
constexpr int64_t kPauseAfter = 600;
constexpr int64_t kPauseFrames = 60;

// What the race did and when, as frames of the run: the countdown's steps (its pop-ins and GO),
// the coins counted, the first touch, the finger lifting and a pause it makes itself.
class RaceMarks final : public EngineSystem {
public:
    int order() const override { return 50; }  // before the sound output reads the pause
    void AfterLateUpdate() override {
        const int64_t frame = Time::frameCount;
        if (first < 0) first = frame;
        const StartCounter* counter = FindComponent<StartCounter>();
        if (counter && counter->_canvasGrope) {
            // A pop-in starts its fade up in the frame of its step, and shows it one frame later.
            const float alpha = counter->_canvasGrope->alpha();
            if (alpha > lastAlpha_ + 1e-4f && falling_) steps.push_back(frame - 1);
            falling_ = alpha < lastAlpha_ - 1e-4f ? true : alpha > lastAlpha_ + 1e-4f ? false : falling_;
            lastAlpha_ = alpha;
        }
        if (StartCounter::carsIsStart && !go_) {
            go_ = true;
            steps.push_back(frame);
        }
        GameManager* game = GameManager::inst.get();
        if (game && game->coinsOnLevel && game->coinsOnLevel->Amount() > coins_) {
            for (int c = coins_; c < game->coinsOnLevel->Amount(); ++c) coins.push_back({frame, Time::time});
            coins_ = game->coinsOnLevel->Amount();
        }
        const CarPathController* driver = FindComponent<CarPathController>();
        const auto* car = driver ? driver->sceneObject().GetComponent<VehicleController>() : nullptr;
        const bool pressed = car && car->AccelInput() > 0.0f;
        if (pressed && start < 0) start = frame;
        if (!pressed && pressed_ && lift < 0) lift = frame;
        pressed_ = pressed;
        if (start >= 0 && frame == start + kPauseAfter) {
            ++Time::pauseHolds;
            pausedFrom = frame;
        }
        if (pausedFrom >= 0 && frame == pausedFrom + kPauseFrames) --Time::pauseHolds;
    }

    // Where frame `frame`'s sound begins in the file.
    int64_t Sample(int64_t frame) const { return (frame - first) * kSamplesPerFrame; }

    int64_t first = -1;
    std::vector<int64_t> steps;
    struct Coin {
        int64_t frame;
        double time;
    };
    std::vector<Coin> coins;
    int64_t start = -1;
    int64_t lift = -1;
    int64_t pausedFrom = -1;

private:
    float lastAlpha_ = 1.0f;
    bool falling_ = false;
    bool go_ = false;
    int coins_ = 0;
    bool pressed_ = false;
};

// Runs the game as `racer --headless --autoplay --audio-out` does, with the marks watching.
RaceMarks RunLevelOne(const fs::path& wav, const fs::path& dataDir) {
    const std::string wavText = wav.string(), dataText = dataDir.string();
    const std::vector<const char*> args = {"racer", "--headless", "--autoplay", "--autoplay-until", "place-screen",
                                           "--seed", "0", "--data-dir", dataText.c_str(), "--audio-out",
                                           wavText.c_str()};
    LaunchOptions options;
    EXPECT_EQ(ParseLaunchOptions(static_cast<int>(args.size()), args.data(), options), std::nullopt);
    RaceMarks copy;
    {
        GameRun run(options);
        EXPECT_TRUE(run.opened());
        run.ShowGame();
        const auto report = Autoplay::Install(1, Autoplay::Until::PlaceScreen, GaragePolicy::None);
        auto marks = std::make_unique<RaceMarks>();
        RaceMarks* watching = marks.get();
        Engine::Get().AddSystem(std::move(marks));
        EXPECT_EQ(run.Play(run.FirstScene(), Autoplay::RealSecondsLimit(1)), 0);
        EXPECT_TRUE(report->done);
        EXPECT_TRUE(run.Finish().sounded);
        copy = *watching;
    }
    return copy;
}

// The sound of a frame's event begins within `within` seconds of the frame: the power at
// `frequency` in that time is at least `rise` times what it was just before.
testing::AssertionResult StartsAt(const RenderedSound& sound, int64_t at, double frequency, double within,
                                  float rise) {
    const int64_t span = sound.At(within);
    const float before = sound.Power(frequency, at - span, at);
    const float after = sound.Power(frequency, at, at + span);
    if (after > rise * before && after > 1e-7f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << frequency << " Hz at " << static_cast<double>(at) / sound.rate
                                       << " s: power " << after << " after, " << before << " before";
}

class RenderedSoundTest : public testing::Test {
protected:
    void SetUp() override { dataDir = UniqueTempDir("racer-sound"); }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(RenderedSoundTest, LevelOnesSoundFollowsItsRace) {
    fs::create_directories(dataDir);
    const fs::path wav = dataDir / "level1.wav";
    const RaceMarks marks = RunLevelOne(wav, dataDir / "data");
    const RenderedSound sound = RenderedSound::Read(wav.string());
    ASSERT_EQ(sound.rate, 48000) << wav;
    ASSERT_GE(marks.start, 0);
    ASSERT_GT(marks.lift, marks.start);

    {
        SCOPED_TRACE("the pictures of it, the whole race and its start, for a person to look at");
        const std::string script = (fs::path(RACER_BINARY).parent_path() / "sound_picture.py").string();
        for (const auto& [name, span] : {std::pair{"sound_level_1.png", ""}, std::pair{"sound_level_1_start.png", " 0 15"}}) {
            const std::string command = "/usr/bin/python3 " + script + " " + wav.string() + " " + ArtefactPath(name) +
                                        span + " > " + (dataDir / "picture.log").string() + " 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        }
    }
    {
        SCOPED_TRACE("no sample at full scale");
        int largest = 0;
        for (const int16_t s : sound.interleaved) largest = std::max(largest, std::abs(static_cast<int>(s)));
        EXPECT_LT(largest, 32767);
        EXPECT_GT(largest, 3000) << "the race is heard";
    }
    {
        SCOPED_TRACE("the countdown beeps on its four steps");
        ASSERT_EQ(marks.steps.size(), 4u);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(StartsAt(sound, marks.Sample(marks.steps[k]), k < 3 ? kBeepHz : kGoHz, 0.03, 8.0f)) << k;
    }
    {
        SCOPED_TRACE("a chime within 30 ms of every coin counted, climbing in a quick run");
        ASSERT_FALSE(marks.coins.empty());
        CoinChimeRun run;
        for (const RaceMarks::Coin& coin : marks.coins) {
            const double pitch = run.Next(coin.time);
            EXPECT_TRUE(StartsAt(sound, marks.Sample(coin.frame), GameSounds::kCoinChimeHz * pitch, 0.03, 2.0f)) << coin.frame;
        }
    }
    {
        SCOPED_TRACE("the engine climbs while the car gathers speed, and sinks when the finger lifts");
        const auto engine = [&](int64_t frame) {
            return sound.Dominant(marks.Sample(frame), 0.8 * EngineRevs::kIdleHz, 1.2 * EngineRevs::kRedLineHz);
        };
        // Over the first seconds of the race the note rises in every gear and drops only at the
        // shifts, so most steps from one tenth of a second to the next go up.
        int up = 0, down = 0;
        for (int64_t f = marks.start; f < marks.start + 6 * 60; f += 6) (engine(f + 6) > engine(f) ? up : down)++;
        EXPECT_GT(up, 3 * down) << up << " up, " << down << " down";
        EXPECT_GT(engine(marks.start + 30), 1.3f * engine(marks.start)) << "first gear";
        const float before = engine(marks.lift - 20);
        EXPECT_LT(engine(marks.lift + 60), 0.8f * before);
    }
    {
        SCOPED_TRACE("nothing sounds while the race is paused");
        ASSERT_GE(marks.pausedFrom, 0);
        // The game's sounds glide down in a few hundredths of a second; after that not a sample stirs.
        const int64_t from = marks.Sample(marks.pausedFrom) + sound.At(0.1);
        const int64_t to = marks.Sample(marks.pausedFrom + kPauseFrames);
        int loudest = 0;
        for (int64_t i = from; i < to; ++i)
            loudest = std::max({loudest, std::abs(static_cast<int>(sound.interleaved[2 * i])),
                                std::abs(static_cast<int>(sound.interleaved[2 * i + 1]))});
        EXPECT_LE(loudest, 1);
        EXPECT_GT(sound.Rms(to + sound.At(0.05), to + sound.At(0.3)), 0.01f) << "and it comes back after";
    }
}

// The same seed and input give the same sound, byte for byte.
TEST_F(RenderedSoundTest, TheSameRunGivesTheSameBytes) {
    std::vector<std::string> files;
    for (const char* name : {"a.wav", "b.wav"}) {
        const fs::path wav = dataDir / name;
        const std::string command = std::string(RACER_BINARY) + " --headless --scene 1 --seconds 6 --seed 3 --data-dir " +
                                    (dataDir / name).string() + ".data --audio-out " + wav.string() + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(wav, std::ios::binary);
        files.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(files[0].size(), 44u + 6u * 48000u * 4u);
    EXPECT_TRUE(files[0] == files[1]);
}

}  // namespace
