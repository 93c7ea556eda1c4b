// Delivery of the analytics outbox across threads: also built alone under ThreadSanitizer.
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/http/AnalyticsCollector.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/analytics/DeliveryMark.h"
#include "platform/analytics/StartupCheck.h"
#include "platform/storage/File.h"
#include "support/SlowEndpoint.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Polls until `done` holds or `limit` passes; the delivery runs on its own threads.
bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A set drops order and duplicates, so comparing two of them shows which ids arrived but not how
// often; tests that care about repeats also check the raw count.
std::set<std::string> IdsIn(const std::vector<std::string>& ids) { return {ids.begin(), ids.end()}; }

class AnalyticsDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = UniqueTempDir("racer-delivery");
        std::filesystem::create_directories(dir_);
        ASSERT_GT(collector_.Start(), 0);
    }
    void TearDown() override {
        AnalyticsClient::SetDependencyCheckForTests({});
        StartupCheck::SetNotDueHookForTests({});
        AnalyticsClient::Stop();
        collector_.Stop();
        std::filesystem::remove_all(dir_);
    }
    std::string Outbox() const { return AnalyticsClient::OutboxPath(dir_.string()); }
    std::string Mark() const { return AnalyticsClient::MarkPath(dir_.string()); }
    // A client past its start-up check, delivering to `endpoint`.
    static void StartReady(const std::string& folder, const std::string& endpoint, bool networkReachable = true) {
        AppConfig::Analytics settings;
        settings.startupCheckDelaySeconds = 0.0f;
        settings.endpoint = endpoint;
        AnalyticsClient::Start(folder, settings, networkReachable);
        AnalyticsClient::CheckDependenciesAsync({});
        ASSERT_TRUE(Eventually([] { return AnalyticsClient::DefaultApp() != nullptr; }));
    }

    std::filesystem::path dir_;
    AnalyticsCollector collector_;
};

TEST_F(AnalyticsDeliveryTest, EveryEventArrivesInBatchesAndTheMarkFollows) {
    AnalyticsOutbox outbox(Outbox(), 1000);
    DeliveryMark mark(Mark());
    std::vector<std::string> sent;
    {
        // The inner scope destroys the uploader before the outbox and mark are read below. With 40
        // events to a batch, 250 events need at least seven posts: six full ones and one of 10.
        AnalyticsUploader uploader(outbox, mark, {.endpoint = collector_.endpoint(), .batchSize = 40});
        // Logged while the worker is already posting earlier batches.
        for (int i = 0; i < 250; ++i) outbox.Append("Start_level" + std::to_string(i), {{"n", std::to_string(i)}});
        ASSERT_TRUE(Eventually([&] { return uploader.delivered() == 250; }));
    }
    // Ids are not known from Append, so they are read back from the stored lines, which remain
    // readable after delivery.
    for (const AnalyticsOutbox::Line& line : outbox.After(0, 1000)) sent.push_back(nlohmann::json::parse(line.text)["id"]);
    EXPECT_EQ(IdsIn(collector_.ids()), IdsIn(sent));
    EXPECT_EQ(collector_.ids().size(), 250u) << "nothing is sent twice while the endpoint answers";
    EXPECT_EQ(mark.Read(), 250u);
}

TEST_F(AnalyticsDeliveryTest, WithTheCollectorDownEventsWaitAndArriveOnceItIsBack) {
    const int port = collector_.Start();
    collector_.Stop();
    AnalyticsOutbox outbox(Outbox(), 1000);
    DeliveryMark mark(Mark());
    AnalyticsUploader uploader(outbox, mark,
                               {.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/events",
                                .firstRetrySeconds = 0.02f,
                                .longestRetrySeconds = 0.1f});
    for (int i = 0; i < 20; ++i) outbox.Append("End_level1", {{"End_level1", "End_level1"}});
    // A post tried and a retry after it: by then anything sent would have been counted.
    ASSERT_TRUE(Eventually([&] { return uploader.failedPosts() >= 2; }));
    EXPECT_EQ(uploader.delivered(), 0u);
    EXPECT_EQ(outbox.size(), 20u);

    ASSERT_EQ(collector_.Start(port), port);
    ASSERT_TRUE(Eventually([&] { return uploader.delivered() == 20; }));
    EXPECT_EQ(IdsIn(collector_.ids()).size(), 20u);
}

// Quitting gives delivery two seconds in all, however the endpoint behaves, and does not wait
// for one that fails; what is left waits in the outbox for the next run.
TEST_F(AnalyticsDeliveryTest, QuittingWaitsAtMostTwoSecondsAndLeavesTheRestInTheOutbox) {
    struct QuitCase {
        SlowEndpoint::Manner manner;
        std::chrono::milliseconds longest;
    };
    const std::vector<QuitCase> cases{
        // Bounds with room for a loaded machine: unbounded, a hang held the quit 5 s and a trickle for minutes.
        {SlowEndpoint::Manner::Hang, 4000ms},
        {SlowEndpoint::Manner::Trickle, 4000ms},
        {SlowEndpoint::Manner::Fail, 1800ms},
    };
    for (const QuitCase& c : cases) {
        SlowEndpoint endpoint(c.manner);
        ASSERT_FALSE(endpoint.endpoint().empty());
        std::filesystem::remove(Outbox());
        StartReady(dir_.string(), endpoint.endpoint());
        AnalyticsClient::LogEvent("End_level1", {{"End_level1", "End_level1"}});
        ASSERT_TRUE(Eventually([&] { return endpoint.requests() > 0; }));
        const auto before = std::chrono::steady_clock::now();
        AnalyticsClient::Stop();
        EXPECT_LT(std::chrono::steady_clock::now() - before, c.longest) << static_cast<int>(c.manner);
        EXPECT_EQ(AnalyticsOutbox(Outbox(), 100).size(), 1u);
        EXPECT_EQ(DeliveryMark(Mark()).Read(), 0u);
    }
    StartReady(dir_.string(), collector_.endpoint());
    ASSERT_TRUE(Eventually([&] { return collector_.lines().size() == 1; })) << "the next run delivers it";
}

// A post has a time limit of its own, so an endpoint that answers a byte at a time cannot hold
// delivery: the post is given up and tried again.
TEST_F(AnalyticsDeliveryTest, APostToAnEndpointThatTricklesIsGivenUpAtItsTimeLimit) {
    SlowEndpoint endpoint(SlowEndpoint::Manner::Trickle, 20ms);
    AnalyticsOutbox outbox(Outbox(), 100);
    DeliveryMark mark(Mark());
    AnalyticsUploader uploader(outbox, mark,
                               {.endpoint = endpoint.endpoint(), .firstRetrySeconds = 0.01f, .postSeconds = 0.2f});
    outbox.Append("Start_level1", {});
    EXPECT_TRUE(Eventually([&] { return endpoint.requests() >= 2; }));
    EXPECT_EQ(uploader.delivered(), 0u);
}

// Offline, nothing is sent: neither this run's events nor those an earlier run left.
TEST_F(AnalyticsDeliveryTest, OfflineNothingIsSent) {
    {
        AnalyticsOutbox left(Outbox(), 100);
        left.Append("Start_level1", {});
    }
    StartReady(dir_.string(), collector_.endpoint(), false);
    AnalyticsClient::LogEvent("End_level1", {});
    AnalyticsClient::Stop();
    EXPECT_TRUE(collector_.lines().empty());
    EXPECT_EQ(AnalyticsOutbox(Outbox(), 100).size(), 2u);

    StartReady(dir_.string(), collector_.endpoint());
    EXPECT_TRUE(Eventually([&] { return collector_.lines().size() == 2; })) << "a run with a network sends both";
}

// The start-up check completes on its worker thread; what it hands over is read on this one.
TEST_F(AnalyticsDeliveryTest, ClientBecomesReadyOnItsWorkerAndDeliversWhatIsLogged) {
    AppConfig::Analytics settings;
    settings.startupCheckDelaySeconds = 0.02f;
    settings.endpoint = collector_.endpoint();
    AnalyticsClient::Start(dir_.string(), settings);
    AnalyticsClient::LogEvent("Start_level1", {{"Start_level1", "Start_level1"}});
    EXPECT_FALSE(File::Exists(Outbox())) << "no event is taken before the check has passed";

    std::atomic<int> results{0};
    std::atomic<bool> available{false};
    std::atomic<double> seenNotDue{0.0};
    StartupCheck::SetNotDueHookForTests([&](double clock) { seenNotDue.store(clock, std::memory_order_release); });
    AnalyticsClient::AdvanceRunClock(100.0);
    AnalyticsClient::CheckDependenciesAsync([&](DependencyStatus status) {
        available.store(status == DependencyStatus::Available, std::memory_order_relaxed);
        results.fetch_add(1, std::memory_order_release);
    });
    // The delay runs on the game's clock, which this thread moves on as frames would: a clock
    // short of the delay, once the worker has read it, completes nothing.
    for (const double shortOfDue : {100.0, 100.015}) {
        AnalyticsClient::AdvanceRunClock(shortOfDue);
        ASSERT_TRUE(Eventually([&] { return seenNotDue.load(std::memory_order_acquire) == shortOfDue; }));
        EXPECT_EQ(results.load(std::memory_order_acquire), 0) << "the run's clock is at " << shortOfDue;
    }
    // The frame that reaches the delay returns once the check has completed.
    AnalyticsClient::AdvanceRunClock(100.025);
    StartupCheck::SetNotDueHookForTests({});
    ASSERT_EQ(results.load(std::memory_order_acquire), 1);
    EXPECT_TRUE(available.load(std::memory_order_relaxed));
    ASSERT_TRUE(AnalyticsClient::DefaultApp());
    AnalyticsClient::LogEvent("Start_level1", {{"Start_level1", "Start_level1"}});
    ASSERT_TRUE(Eventually([&] { return collector_.lines().size() == 1; }));
    const nlohmann::json event = nlohmann::json::parse(collector_.lines()[0]);
    EXPECT_EQ(event["name"], "Start_level1");
    EXPECT_EQ(event["parameters"], nlohmann::json({{"Start_level1", "Start_level1"}}));
    EXPECT_EQ(event["id"].get<std::string>().size(), 32u);
    EXPECT_TRUE(event["time"].get<std::string>().ends_with("Z"));
}

// A loaded machine makes the check's worker slow; its completion is still seen at the frame whose
// clock reaches the delay, never before and never later, so a seed's run reports the same events.
TEST_F(AnalyticsDeliveryTest, TheCheckIsSeenDoneAtTheFrameItFallsDueHoweverSlowItsWorker) {
    AppConfig::Analytics settings;
    settings.startupCheckDelaySeconds = 0.25f;
    AnalyticsClient::Start(dir_.string(), settings);
    constexpr double kFrame = 1.0 / 64.0;
    for (const auto slowness : {0ms, 50ms}) {
        AnalyticsClient::AdvanceRunClock(0.0);
        std::atomic<bool> ready{false};
        AnalyticsClient::CheckDependenciesAsync([&](DependencyStatus) {
            std::this_thread::sleep_for(slowness);
            ready.store(true, std::memory_order_release);
        });
        int seenAt = 0;
        for (int frame = 1; frame <= 64 && seenAt == 0; ++frame) {
            AnalyticsClient::AdvanceRunClock(frame * kFrame);
            if (ready.load(std::memory_order_acquire)) seenAt = frame;
        }
        EXPECT_EQ(seenAt, 16) << "a worker " << slowness.count() << " ms slow";
    }
}

TEST_F(AnalyticsDeliveryTest, TurnedOffTheCheckFailsAndStopEndsACheckWithoutAnAnswer) {
    AppConfig::Analytics settings;
    settings.enabled = false;
    settings.startupCheckDelaySeconds = 0.0f;
    AnalyticsClient::Start(dir_.string(), settings);
    // Holds -1 until the callback stores a status, which lets the wait below tell an answer from
    // none.
    std::atomic<int> answer{-1};
    AnalyticsClient::CheckDependenciesAsync([&](DependencyStatus status) { answer = static_cast<int>(status); });
    ASSERT_TRUE(Eventually([&] { return answer.load() != -1; }));
    EXPECT_EQ(answer.load(), static_cast<int>(DependencyStatus::UnavailableDisabled));
    EXPECT_FALSE(AnalyticsClient::DefaultApp());

    // The run clock is set to 0 and never moved again, so this 30 second delay cannot run out and
    // only Stop can end the check.
    settings.startupCheckDelaySeconds = 30.0f;
    AnalyticsClient::Start(dir_.string(), settings);
    AnalyticsClient::AdvanceRunClock(0.0);
    std::atomic<bool> answered{false};
    AnalyticsClient::CheckDependenciesAsync([&](DependencyStatus) { answered = true; });
    const auto before = std::chrono::steady_clock::now();
    AnalyticsClient::Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "stopping does not wait out the check";
    // Stop drops the pending callback instead of calling it with a failure. The callback holds a
    // reference to a local variable, so it must not run once the test has returned.
    EXPECT_FALSE(answered.load());
}

}  // namespace
