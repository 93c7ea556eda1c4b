#include "ads/AdsServiceProvider.h"
#include "app/autoplay/Autoplay.h"
#include "app/cli/LaunchOptions.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsClock.h"
#include "platform/analytics/http/AnalyticsCollector.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "economy/CarCatalog.h"
#include "economy/SaveFile.h"
#include "garage/GarageController.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "race/Finish.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "race/GhostCar.h"
#include "race/GhostRun.h"
#include "economy/PreferenceKeys.h"
#include "platform/core/Find.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/SceneList.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "tracking/RaceManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A fixed step instead of the wall clock: the game time of a run depends on the number of frames,
// not on how fast the machine is.
constexpr float kFrameTime = 1.0f / 60.0f;

// The game as the binary starts it, from an empty data folder, with the autoplay's finger.
class AutoplayRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = UniqueTempDir("racer-autoplay");
        Fresh();
    }
    void TearDown() override {
        // The analytics client keeps its outbox inside dataDir and the preferences file lies there
        // too, so both are stopped or closed before the folder is removed on the last line.
        AnalyticsClient::Stop();
        AdsServiceProvider::Reset();
        EngineTest::TearDown();
        Preferences::DeleteAll();
        Preferences::Close();
        Application::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }

    // An empty data folder and a fresh engine, as a first start of the game has them.
    void Fresh() {
        Engine::Get().Reset();
        Application::ResetForTests();
        std::filesystem::remove_all(dataDir);
        Application::SetDataFolder(dataDir.string());
        Preferences::Open((dataDir / "prefs.json").string());
        Preferences::DeleteAll();
    }

    // Starts the game at its first scene and runs it until the autoplay quits, `until` holds or
    // the binary's own limit passes.
    std::shared_ptr<const AutoplayReport> Play(int levels, uint64_t seed = 0,
                                               const std::function<bool()>& until = {},
                                               GaragePolicy policy = GaragePolicy::Upgrade) {
        // The seed is set before scenes, services and autoplay exist, so whatever they draw while
        // starting is already part of the repeatable sequence.
        Random::InitState(seed);
        RegisterScenes();
        // The advert and analytics services, as the binary starts them.
        AnalyticsClient::Start(dataDir.string(), Application::config().analytics);
        Engine::Get().AddSystem(std::make_unique<AnalyticsClock>());
        AdsServiceProvider::Reset();
        // Initialize is only registered here. The hook has to be in place before the first scene
        // is loaded below.
        Engine::Get().AddStartupHook(AdsServiceProvider::Initialize);
        std::shared_ptr<const AutoplayReport> report =
            Autoplay::Install(levels, Autoplay::Until::Garage, policy);
        Engine::Get().LoadSceneNow(SceneIndex::kStartup);
        // The limit is given in seconds and turned into frames: at 1/60 s a frame, 10 seconds
        // would be 600 frames. It grows with the number of levels and keeps a stuck game from
        // hanging the test.
        const auto limit = static_cast<int64_t>(Autoplay::RealSecondsLimit(levels) / kFrameTime);
        // `until` is tested for being set first, since calling an empty std::function throws. It
        // is called once before each frame, so tests also use it as a hook that acts on the
        // running game and returns false to let it go on.
        for (int64_t frame = 0; frame < limit && !Application::quitRequested() && !(until && until()); ++frame)
            Engine::Get().Frame(kFrameTime);
        return report;
    }

    static std::string Table(const AutoplayReport& report) {
        std::ostringstream out;
        AutoplayReport::Print(report, out);
        return out.str();
    }

    std::filesystem::path dataDir;
};

// What the place pays on level 1, whose race is worth 100.
int PlaceMoney(int place) {
    // Indexed by place minus one: second place reads kPaid[1], 200. A place outside 1 to 6 gets
    // the plain 100 and never reads past the array.
    constexpr int kPaid[] = {300, 200, 150, 100, 75, 50};
    return place >= 1 && place <= 6 ? kPaid[place - 1] : 100;
}

TEST_F(AutoplayRun, PlaysTheFirstLevelToTheGarageAndIsPaidForThePlace) {
    AnalyticsCollector collector;
    ASSERT_GT(collector.Start(), 0);
    // Changes a copy of the config and stores it back before Play(), because Play() hands the
    // analytics settings to the client when it starts it. A later change would not be in what the
    // client was given.
    AppConfig config = Application::config();
    config.analytics.endpoint = collector.endpoint();
    Application::SetConfig(config);
    const auto report = Play(1);
    ASSERT_TRUE(report->done) << Table(*report);
    ASSERT_EQ(report->levels.size(), 1u);
    const AutoplayReport::Level& level = report->levels.front();
    EXPECT_EQ(level.scene, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), SceneIndex::kGarage);

    // Every car of the race is in the table once, the player's car among them; the finished
    // ones lead, in arrival order.
    ASSERT_GE(level.cars.size(), 2u) << Table(*report);
    EXPECT_EQ(std::count_if(level.cars.begin(), level.cars.end(), [](const auto& c) { return c.player; }), 1);
    // Splits the table in two: finished cars before this iterator, the others from it on. The
    // checks that follow need that split, as an unfinished car has no arrival time to sort by.
    // When every car has finished it equals end(), and the all_of over the empty rest holds.
    const auto firstBehind =
        std::find_if(level.cars.begin(), level.cars.end(), [](const auto& c) { return !c.finished; });
    EXPECT_TRUE(std::all_of(firstBehind, level.cars.end(), [](const auto& c) { return !c.finished; }));
    EXPECT_TRUE(std::is_sorted(level.cars.begin(), firstBehind,
                               [](const auto& a, const auto& b) { return a.time < b.time; }));
    for (auto car = level.cars.begin(); car != firstBehind; ++car) {
        EXPECT_GT(car->time, 0.0f) << car->name;
        EXPECT_LT(car->time, Autoplay::kLevelTimeLimit) << car->name;
    }
    const auto player = std::find_if(level.cars.begin(), level.cars.end(), [](const auto& c) { return c.player; });
    ASSERT_TRUE(player->finished) << Table(*report);

    // The place is the player's index plus one. At index 1 the place is 2, which pays 200, so the
    // 100 of a first start must become 300.
    const int place = static_cast<int>(player - level.cars.begin()) + 1;
    EXPECT_EQ(level.before.money, 100) << "a first start's money";
    EXPECT_EQ(level.after.money, level.before.money + PlaceMoney(place)) << Table(*report);
    EXPECT_EQ(level.before.lvlIndex, 1);
    EXPECT_EQ(level.after.lvlIndex, 2);
    EXPECT_EQ(level.after.lvlCount, level.before.lvlCount + 1);

    // Level 1 has coins and a long straight, and a first start has one of each power-up.
    EXPECT_GT(level.player.coins, 0) << Table(*report);
    EXPECT_EQ(level.player.nitro, 1) << Table(*report);
    EXPECT_EQ(level.player.rocket, 1) << Table(*report);
    // The default of -1 tells a key that was never written from a stored 0. Only a power-up that
    // was really used up and saved gives 0 here.
    EXPECT_EQ(Preferences::GetInt("Nitro", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Rocket", -1), 0);

    // The level's start and end are in the outbox and reach the collector.
    AnalyticsClient::Stop();
    // The client is stopped before its outbox is opened and the collector is read, so no event is
    // still on its way while the two lists are compared.
    std::vector<std::string> logged;
    for (const AnalyticsOutbox::Line& line : AnalyticsOutbox(AnalyticsClient::OutboxPath(dataDir.string()), 100).After(0, 100))
        logged.push_back(nlohmann::json::parse(line.text)["name"]);
    EXPECT_EQ(logged, (std::vector<std::string>{"Start_level1", "End_level1"}));
    std::vector<std::string> delivered;
    for (const std::string& line : collector.lines()) delivered.push_back(nlohmann::json::parse(line)["name"]);
    EXPECT_EQ(delivered, logged);
}

TEST_F(AutoplayRun, TheSameSeedGivesTheSameTable) {
    // The tables are compared as text, so a difference in any printed figure fails the test.
    // Fresh() between the runs matters: without it the second would start with the money and level
    // the first one saved.
    const std::string first = Table(*Play(1, 7));
    Fresh();
    const std::string second = Table(*Play(1, 7));
    // Makes sure the runs got as far as the summary line; two equal but aborted tables would
    // otherwise pass.
    EXPECT_NE(first.find("levels played to the garage"), std::string::npos) << first;
    EXPECT_EQ(first, second);
}

// Level 2 is the first with traps: its barriers must open and knocked cars come back.
TEST_F(AutoplayRun, TwoLevelsInARowGoThroughTheGarageOntoTheSavedLevel) {
    const auto report = Play(2);
    ASSERT_TRUE(report->done) << Table(*report);
    ASSERT_EQ(report->levels.size(), 2u) << Table(*report);
    EXPECT_TRUE(report->levels[0].reachedGarage);
    EXPECT_EQ(report->levels[1].scene, report->levels[0].after.lvlIndex);
    int spent = 0;
    // The garage visit lies between the two records, so the money must balance across it: the
    // second race starts with what the first left, less the sum of the prices paid. With no
    // purchase the sum is 0 and the two amounts must be equal.
    for (const AutoplayReport::Purchase& bought : report->levels[0].purchases) spent += bought.price;
    EXPECT_EQ(report->levels[1].before.money, report->levels[0].after.money - spent) << "what the garage sold";
    EXPECT_EQ(report->levels[1].after.lvlIndex, 3);
    EXPECT_GT(report->levels[1].after.money, report->levels[1].before.money);
}

TEST_F(AutoplayRun, RacePressedAgainWhenTheAdvertBeforeTheRaceFailsToShow) {
    AppConfig config = Application::config();
    config.adNetwork.showFailureRate = 1.0f;
    Application::SetConfig(config);
    const auto report = Play(2);
    EXPECT_TRUE(report->done) << Table(*report);
    EXPECT_EQ(report->LevelsPlayed(), 2) << Table(*report);
}

TEST_F(AutoplayRun, ALostRaceIsRacedAgain) {
    bool lost = false;
    const auto report = Play(1, 0, [&lost] {
        GameManager* game = GameManager::inst.get();
        // Waits for a started race and for more than 10 seconds of game time, then loses it once.
        // The flag keeps the repeated race from being lost as well, which would go on for as long
        // as the run lasts.
        if (!lost && game && game->gameStarted && Time::time > 10.0) {
            game->hasHearts = true;  // as on a hearts level, where an instant-fail volume loses at once
            game->InstantLose();
            lost = true;
        }
        return false;
    });
    ASSERT_TRUE(report->done) << Table(*report);
    // One level was asked for, yet there are two records: each attempt gets its own, while the
    // summary line counts levels, hence "1 of 1".
    ASSERT_EQ(report->levels.size(), 2u) << Table(*report);
    EXPECT_TRUE(report->levels[0].lost);
    EXPECT_FALSE(report->levels[1].lost);
    EXPECT_EQ(report->levels[1].scene, report->levels[0].scene) << "the same level again";
    EXPECT_NE(Table(*report).find("(lost, raced again)"), std::string::npos);
    EXPECT_NE(Table(*report).find("1 of 1 levels played to the garage"), std::string::npos);
}

TEST_F(AutoplayRun, ARaceThatNeverComesStopsAtTheLimitAndSaysSo) {
    // Puts an empty scene in the place of the startup scene, so no race can ever begin. Play()
    // isn't used here because it would register the real scenes again.
    Engine::Get().RegisterScene(SceneIndex::kStartup, "Nothing", [](Scene&) {});
    const auto report = Autoplay::Install(1);
    Engine::Get().LoadSceneNow(SceneIndex::kStartup);
    int frames = 0;
    // Steps of a quarter second reach the 300 s limit in about 1200 frames. The cap of 100000 only
    // ends the loop if the autoplay never quits.
    for (; frames < 100000 && !Application::quitRequested(); ++frames) Engine::Get().Frame(0.25f);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_NEAR(frames * 0.25f, Autoplay::kLevelTimeLimit, 1.0f);
    EXPECT_FALSE(report->done);
    const std::string table = Table(*report);
    EXPECT_NE(table.find("stopped short: level 1 of 1: not over after the limit of 300 s"), std::string::npos)
        << table;
}

// A level that does not load stops the run at once with the loader's own words.
TEST_F(AutoplayRun, ALevelThatDoesNotLoadStopsTheRunAndSaysWhy) {
    const std::filesystem::path assets = dataDir / "assets";
    std::filesystem::create_directories(assets / "levels");
    const std::filesystem::path shipped = Application::dataPath();
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "levels") std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    // Well formed, but the finish is at the start: the race would never end.
    nlohmann::json level = nlohmann::json::parse(*File::ReadAllText((shipped / "levels" / "level_01.json").string()));
    level["finish"]["at"] = 0;
    ASSERT_TRUE(File::WriteAllText((assets / "levels" / "level_01.json").string(), level.dump()));
    const auto report = [&] {
        const ScopedEnv ownAssets("RACER_ASSETS", assets.string());
        return Play(1);
    }();

    EXPECT_FALSE(report->done);
    const std::string table = Table(*report);
    EXPECT_NE(table.find("level_01.json: "), std::string::npos) << table;
    EXPECT_EQ(table.find("not over after the limit"), std::string::npos) << table;
}

// One command line and its outcome. An exitCode without a value means that the game goes on to
// start; only then is `levels` compared, so in the rejected cases its value has no effect.
struct OptionsCase {
    std::vector<const char*> args;
    std::optional<int> exitCode;
    int levels;
};

class AutoplayOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(AutoplayOptions, Parse) {
    std::vector<const char*> args = GetParam().args;
    // Puts the program name in front, as argv[0] has it in a real start.
    args.insert(args.begin(), "racer");
    LaunchOptions options;
    // Rejected options may print to stderr; the text is captured and dropped to keep the test
    // output readable.
    testing::internal::CaptureStderr();
    const auto code = ParseLaunchOptions(static_cast<int>(args.size()), args.data(), options);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, GetParam().exitCode);
    if (!code) {
        EXPECT_EQ(options.autoplayLevels, GetParam().levels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayOptions,
    testing::Values(OptionsCase{{"--headless", "--autoplay"}, std::nullopt, 1},
                    OptionsCase{{"--offscreen", "--autoplay", "--autoplay-levels", "3"}, std::nullopt, 3},
                    // The script would take the window's input, close button and all.
                    OptionsCase{{"--autoplay"}, 2, 1},
                    OptionsCase{{"--headless", "--autoplay-levels", "2"}, 2, 1},
                    OptionsCase{{"--headless", "--autoplay", "--autoplay-levels", "0"}, 2, 1}));

}  // namespace

namespace {

// The upgrade bought in the garage is on the player's car when the next race sets it up.
TEST_F(AutoplayRun, ATorqueUpgradeBoughtInTheGarageDrivesTheNextRace) {
    bool upgraded = false;
    // The test does the buying itself, so the policy is None: any purchase by the autoplay would
    // change the figures compared below. The flag limits it to a single step, although the garage
    // exists for many frames.
    const auto report = Play(2, 0, [&upgraded] {
        GarageController* garage = GarageController::instance.get();
        if (garage && !upgraded) {
            garage->IncreaseTorque();
            upgraded = true;
        }
        return false;
    }, GaragePolicy::None);
    ASSERT_TRUE(report->done) << Table(*report);
    ASSERT_EQ(report->levels.size(), 2u) << Table(*report);
    const AutoplayReport::CarAtStart& first = report->levels[0].carAtStart;
    const AutoplayReport::CarAtStart& second = report->levels[1].carAtStart;
    EXPECT_EQ(first.name, "sport_1");
    EXPECT_EQ(second.name, "sport_1");
    // The catalogue's first car: 4500 to 7500 in ten steps.
    EXPECT_FLOAT_EQ(first.torque, 4500.0f);
    // One step is (7500 - 4500) / 10 = 300, so a single upgrade gives 4800. The top speed must
    // stay as it was, which shows that only the torque was raised.
    EXPECT_FLOAT_EQ(second.torque, 4800.0f) << Table(*report);
    EXPECT_FLOAT_EQ(second.topSpeed, first.topSpeed);
}

// With the first car fully upgraded and money to spare, the buying policy buys the next car of
// the browsing order after the first win, and the next race puts it on the track in its paint.
TEST_F(AutoplayRun, TheBuyingPolicyBuysTheNextCarAndTheNextRaceDrivesItInItsPaint) {
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    ASSERT_TRUE(loaded.catalog) << loaded.error;
    SaveManger::SaveState save;
    for (CarModel model : loaded.catalog->allCars()) {
        if (model.m_carName == "sport_1") {
            model.m_engineTorque = model.m_maxEngineTorque;
            model.m_topSpeed = model.m_maxTopSpeed;
            model.m_wheelStiffness = model.m_maxWheelStiffness;
        }
        if (model.m_carName == "classic_english") model.m_currentCarColor = {0.6f, 0.1f, 0.8f, 1.0f};
        save.m_carsStats.push_back(model.ToSaveStats());
    }
    save.m_boughtCars = {"sport_1"};
    save.currentCarName = "sport_1";
    save.m_money = 1600;
    ASSERT_TRUE(SaveManger::SaveFile::Write(SaveManger::SaveFile::Path(), save));

    const auto report = Play(2, 0, {}, GaragePolicy::Buy);
    ASSERT_TRUE(report->done) << Table(*report);
    ASSERT_EQ(report->levels.size(), 2u) << Table(*report);
    const std::vector<AutoplayReport::Purchase>& bought = report->levels[0].purchases;
    ASSERT_FALSE(bought.empty()) << Table(*report);
    EXPECT_EQ(bought.front().what, "car");
    EXPECT_EQ(bought.front().car, "classic_english");
    EXPECT_EQ(bought.front().price, 1500);
    const AutoplayReport::CarAtStart& next = report->levels[1].carAtStart;
    EXPECT_EQ(next.name, "classic_english") << Table(*report);
    EXPECT_NEAR(next.paint[0], 0.6f, 1e-4f);
    EXPECT_NEAR(next.paint[1], 0.1f, 1e-4f);
    EXPECT_NEAR(next.paint[2], 0.8f, 1e-4f);
    EXPECT_NE(Table(*report).find("garage: bought car for classic_english at 1500"), std::string::npos);

    const nlohmann::json races = nlohmann::json::parse(AutoplayReport::ResultsJson(*report, 0));
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[0]["garagePurchases"][0],
              (nlohmann::json{{"bought", "car"}, {"car", "classic_english"}, {"price", 1500}}));
    EXPECT_EQ(races[1]["playerCarAtStart"]["car"], "classic_english");
    EXPECT_EQ(races[0]["playerCarAtStart"]["torque"], 7500.0f) << "the first car came fully upgraded";
}

}  // namespace

namespace {

// A best run of level 1 that holds the finger down in the middle of the screen from GO on and
// reached the line after `finishStep` steps.
GhostRun HeldFingerRun(int64_t finishStep) {
    GhostRun run;
    run.car = "sport_1";
    run.torque = 4500.0f;
    run.topSpeed = 150.0f;
    run.wheelStiffness = 1.0f;
    run.finishStep = finishStep;
    run.finishProgress = 1e6f;
    run.input.fingerprints = GhostRun::DataFingerprints(LevelLoader::PathOf(1), CarCatalog::DefaultPath());
    run.input.frames = finishStep;
    run.input.screenSizes = {{0, 540, 960}};
    for (int64_t step = 0; step <= finishStep; step += 1) run.input.frameTimes.push_back({step, 0.025f});
    run.input.events = {{0, InputEvent::Finger(InputEvent::Kind::FingerDown, 0, {270.0f, 480.0f})}};
    return run;
}

}  // namespace

// The ghost drives beside the race and changes nothing in it: the same seed gives the same
// results with the ghost shown as with it turned off. Only a faster finished run replaces the best.
TEST_F(AutoplayRun, AGhostChangesNothingInTheRaceAndOnlyAFasterFinishIsKept) {
    const auto planted = [](int64_t finishStep, int shown) {
        ASSERT_TRUE(HeldFingerRun(finishStep).Save(1));
        Preferences::SetInt(PreferenceKeys::kGhost, shown);
    };
    float ghostTravel = 0.0f;
    const auto watchGhost = [&ghostTravel] {
        if (const GhostCar* ghost = FindComponent<GhostCar>()) {
            const float z = ghost->transform().position().z;
            ghostTravel = std::max(ghostTravel, std::abs(z - ghost->run().finishPosition.z));
        }
        return false;
    };

    planted(6000, 1);  // slower than any race the autoplay drives
    const auto shown = Play(1, 5, watchGhost);
    ASSERT_TRUE(shown->done) << Table(*shown);
    EXPECT_GT(ghostTravel, 50.0f) << "the ghost drove";
    const std::optional<GhostRun> replaced = GhostRun::Load(1, HeldFingerRun(1).input.fingerprints);
    ASSERT_TRUE(replaced);
    EXPECT_LT(replaced->finishStep, 6000) << "the finished race was faster";
    EXPECT_FALSE(replaced->input.events.empty());

    Fresh();
    planted(1, 0);  // faster than any race
    ghostTravel = 0.0f;
    const auto hidden = Play(1, 5, watchGhost);
    EXPECT_EQ(ghostTravel, 0.0f) << "turned off, there is none";
    EXPECT_EQ(AutoplayReport::ResultsJson(*hidden, 5), AutoplayReport::ResultsJson(*shown, 5));
    const std::optional<GhostRun> kept = GhostRun::Load(1, HeldFingerRun(1).input.fingerprints);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->finishStep, 1) << "a slower run never replaces the best";
}
