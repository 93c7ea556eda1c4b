/*
 * Drives an AnalyticsReporter frame by frame and judges it by the events that reach the analytics
 * outbox on disk. The fixture starts the client in a temporary folder and swaps its dependency
 * check for one that counts the call and keeps the callback, so a test decides when the client
 * becomes ready and with what status. The usual order is to make a reporter, run one frame so that
 * it asks for the check, call Answer, and read the result with Sent.
 */
#include "analytics/AnalyticsReporter.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "race/GameConstants.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnalyticsReporterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = UniqueTempDir("racer-reporter");
        std::filesystem::create_directories(dir_);
        Application::SetConfig(AppConfig{});
        AnalyticsClient::Start(dir_.string(), AppConfig::Analytics{});
        // The check answers when a test says so, from a thread of its own like the real one.
        AnalyticsClient::SetDependencyCheckForTests([this](std::function<void(DependencyStatus)> done) {
            ++checks_;
            done_ = std::move(done);
        });
        Time::timeScale = kRaceTimeScale;
    }
    void TearDown() override {
        // The installed check captures this fixture, so it is taken out before the members it
        // writes to are gone.
        AnalyticsClient::SetDependencyCheckForTests({});
        AnalyticsClient::Stop();
        Application::ResetForTests();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    static AnalyticsReporter& MakeReporter() {
        return *SceneObject::Create("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
    }
    // Calls the kept callback on a second thread and joins it, so the answer has been handed over
    // in full before the test goes on and no sleep is needed. The thread works on a copy, so done_
    // stays set until a test clears it.
    void Answer(DependencyStatus status) {
        ASSERT_TRUE(done_) << "no check was started";
        std::thread worker(done_, status);
        worker.join();
    }
    // The names of the events in the outbox, oldest first.
    std::vector<nlohmann::json> Sent() const {
        std::vector<nlohmann::json> events;
        // A second outbox object reads the client's file, so an event counts only once it has been
        // written. Numbering starts at 1, which makes After(0, ...) begin with the oldest event.
        AnalyticsOutbox outbox(AnalyticsClient::OutboxPath(dir_.string()), 1000);
        for (const AnalyticsOutbox::Line& line : outbox.After(0, 1000)) events.push_back(nlohmann::json::parse(line.text));
        return events;
    }

    std::filesystem::path dir_;
    std::function<void(DependencyStatus)> done_;
    int checks_ = 0;
};

// Name and parameter are listed apart because the garage events spell them differently: "Enter
// garage" carries "enter garage".
struct EventCase {
    std::function<void(AnalyticsReporter&)> request;
    std::string name;
    std::string parameter;
};

TEST_F(AnalyticsReporterTest, EachEventCarriesItsNameAndOneParameter) {
    AnalyticsReporter& reporter = MakeReporter();
    RunFrames(1, kFrame);
    Answer(DependencyStatus::Available);
    ASSERT_TRUE(reporter.analyticsReady());
    ASSERT_TRUE(reporter.app());
    const std::vector<EventCase> cases{
        {[](AnalyticsReporter& r) { r.LevelStartEvent(12); }, "Start_level12", "Start_level12"},
        {[](AnalyticsReporter& r) { r.LevelEndEvent(3); }, "End_level3", "End_level3"},
        {[](AnalyticsReporter& r) { r.EnterGarageEvent(); }, "Enter garage", "enter garage"},
        {[](AnalyticsReporter& r) { r.ExitGarageEvent(); }, "Exit garage", "exit garage"},
    };
    for (const EventCase& c : cases) c.request(reporter);
    // No frame runs between the requests and this read, so with a ready client the events must be
    // written inside the request calls.
    const std::vector<nlohmann::json> sent = Sent();
    ASSERT_EQ(sent.size(), cases.size()) << "sent in the frame of the request";
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(sent[i]["name"], cases[i].name);
        // Compares the whole object, for example {"Start_level12": "Start_level12"}, so an
        // additional parameter fails as well.
        EXPECT_EQ(sent[i]["parameters"], nlohmann::json({{cases[i].parameter, cases[i].parameter}}));
    }
}

// The event waits for the client up to 3 s of game time, and not while the game stands still.
TEST_F(AnalyticsReporterTest, AnEventWaitsThreeSecondsOfGameTimeForTheClient) {
    struct WaitCase {
        float timeScale;
        int readyAfterFrames;
        bool sent;
    };
    // Game time at the answer is frames / 60 * timeScale, so the rows reach 1.5 s, 3.125 s, about
    // 2.83 s and 0 s against the limit of 3 s.
    const std::vector<WaitCase> cases{
        {1.5f, 60, true},     // 1 s of real time later
        {1.5f, 125, false},   // 3 s of game time are 2 s of real time
        {1.0f, 170, true},
        {0.0f, 600, true},    // paused: it neither sends nor gives up
    };
    for (const WaitCase& c : cases) {
        Engine::Get().Reset();
        std::filesystem::remove(AnalyticsClient::OutboxPath(dir_.string()));
        AnalyticsClient::Start(dir_.string(), AppConfig::Analytics{});
        // Forgets the previous case's callback, so Answer fails unless this case's reporter has
        // started a check of its own.
        done_ = {};
        AnalyticsReporter& reporter = MakeReporter();
        RunFrames(1, kFrame);
        Time::timeScale = c.timeScale;
        reporter.LevelStartEvent(4);
        RunFrames(c.readyAfterFrames, kFrame);
        Answer(DependencyStatus::Available);
        // The waiting request gets frames in which to notice the answer; at time scale 0 that has
        // to work without game time moving on.
        RunFrames(2, kFrame);
        EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << "time scale " << c.timeScale << ", " << c.readyAfterFrames;
    }
}

TEST_F(AnalyticsReporterTest, AFailedCheckOrNoNetworkAtStartMeansNoEventAllRun) {
    AnalyticsReporter& failed = MakeReporter();
    RunFrames(1, kFrame);
    Answer(DependencyStatus::UnavailableDisabled);
    failed.LevelStartEvent(1);
    RunFrames(10, kFrame);
    EXPECT_FALSE(failed.analyticsReady());
    EXPECT_FALSE(failed.app());

    Engine::Get().Reset();
    AppConfig offline;
    offline.internetReachable = false;
    Application::SetConfig(offline);
    // The first reporter has already been counted, so the count restarts for the offline one.
    checks_ = 0;
    AnalyticsReporter& reporter = MakeReporter();
    RunFrames(1, kFrame);
    EXPECT_EQ(checks_, 0) << "no check without a network";
    // The network is back before the event is requested, which shows that the state at the
    // reporter's start decides for the whole run.
    Application::SetConfig(AppConfig{});
    reporter.EnterGarageEvent();
    RunFrames(300, kFrame);
    EXPECT_FALSE(reporter.analyticsReady());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsReporterTest, TheFirstReporterSurvivesSceneChangesAndLaterCopiesGo) {
    Engine& engine = Engine::Get();
    // Both scenes build a reporter, so loading the second one produces a copy beside the survivor.
    engine.RegisterScene(0, "Race", [](Scene&) { MakeReporter(); });
    engine.RegisterScene(1, "Garage", [](Scene&) { MakeReporter(); });
    engine.LoadSceneNow(0);
    RunFrames(1, kFrame);
    const Ref<AnalyticsReporter> first = AnalyticsReporter::instance;
    ASSERT_TRUE(first);
    // Asked for just before the scene changes, answered after.
    first->EnterGarageEvent();
    engine.LoadScene(1);
    RunFrames(5, kFrame);
    EXPECT_EQ(AnalyticsReporter::instance, first);
    EXPECT_EQ(FindComponents<AnalyticsReporter>().size(), 1u);
    EXPECT_EQ(checks_, 1) << "the copy made no check of its own";
    Answer(DependencyStatus::Available);
    RunFrames(1, kFrame);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]["name"], "Enter garage");
}

}  // namespace
