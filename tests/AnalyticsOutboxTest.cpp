#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/http/AnalyticsCollector.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/analytics/DeliveryMark.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class AnalyticsOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = UniqueTempDir("racer-outbox");
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        AnalyticsUploader::SetAfterPostHookForTests({});
        std::filesystem::remove_all(dir_);
    }
    std::string Outbox() const { return AnalyticsClient::OutboxPath(dir_.string()); }
    std::string Mark() const { return AnalyticsClient::MarkPath(dir_.string()); }
    std::vector<std::string> FileIds() const {
        std::vector<std::string> ids;
        AnalyticsOutbox reread(Outbox(), 100000);
        for (const AnalyticsOutbox::Line& line : reread.After(0, 100000))
            ids.push_back(nlohmann::json::parse(line.text)["id"]);
        return ids;
    }

    std::filesystem::path dir_;
};

TEST_F(AnalyticsOutboxTest, LinesSurviveARestartAndNumberingGoesOn) {
    {
        AnalyticsOutbox outbox(Outbox(), 100);
        EXPECT_EQ(outbox.Append("Start_level1", {{"Start_level1", "Start_level1"}}), 1u);
        EXPECT_EQ(outbox.Append("End_level1", {{"End_level1", "End_level1"}}), 2u);
    }
    AnalyticsOutbox again(Outbox(), 100);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.Append("Enter garage", {{"enter garage", "enter garage"}}), 3u);
    const std::vector<AnalyticsOutbox::Line> lines = again.After(1, 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0].text)["name"], "End_level1");
    EXPECT_NE(nlohmann::json::parse(lines[0].text)["id"], nlohmann::json::parse(lines[1].text)["id"]);
    // A delivery mark beyond the file (the outbox was deleted) keeps numbers from repeating.
    std::filesystem::remove(Outbox());
    EXPECT_EQ(AnalyticsOutbox(Outbox(), 100, 7).Append("Exit garage", {}), 8u);
}

TEST_F(AnalyticsOutboxTest, ATornOrForeignLineIsDroppedAndTheRestKept) {
    {
        AnalyticsOutbox outbox(Outbox(), 100);
        outbox.Append("Start_level1", {});
        outbox.Append("End_level1", {});
    }
    std::string text = *File::ReadAllText(Outbox());
    ASSERT_TRUE(File::WriteAllText(Outbox(), "not an event\n" + text + R"({"id":"ab","seq":3,"na)"));
    LogCapture log;
    AnalyticsOutbox outbox(Outbox(), 100);
    EXPECT_EQ(outbox.size(), 2u);
    EXPECT_TRUE(log.AnyLineContains(Outbox() + ": dropped 2 line(s)"));
    EXPECT_EQ(*File::ReadAllText(Outbox()), text) << "rewritten without them, so appends start on a fresh line";
    EXPECT_EQ(outbox.Append("Enter garage", {}), 3u);
}

TEST_F(AnalyticsOutboxTest, AFullOutboxDropsItsOldestLines) {
    AnalyticsOutbox outbox(Outbox(), 20);
    LogCapture log;
    for (int i = 0; i < 21; ++i) outbox.Append("Start_level" + std::to_string(i), {});
    EXPECT_EQ(outbox.size(), 19u) << "a tenth of the outbox goes at once";
    EXPECT_EQ(outbox.After(0, 1).front().sequence, 3u);
    EXPECT_TRUE(log.AnyLineContains("the outbox is full (20 events); dropped the 2 oldest"));
    EXPECT_EQ(AnalyticsOutbox(Outbox(), 20).size(), 19u);
}

TEST_F(AnalyticsOutboxTest, ADamagedDeliveryMarkSendsEverythingAgain) {
    ASSERT_TRUE(File::WriteAllText(Mark(), "twelve"));
    LogCapture log;
    EXPECT_EQ(DeliveryMark(Mark()).Read(), 0u);
    EXPECT_FALSE(File::Exists(Mark())) << "kept aside";
    EXPECT_TRUE(DeliveryMark(Mark()).Write(12));
    EXPECT_EQ(DeliveryMark(Mark()).Read(), 12u);
}

// A game killed after the collector took a batch and before the mark was written sends that
// batch again on its next run: the collector sees every id at least once, the outbox keeps all.
TEST_F(AnalyticsOutboxTest, AProcessKilledBetweenPostAndMarkSendsTheBatchAgain) {
    // The collector's port is taken now and its threads gone before the fork: a child of a
    // process with threads may inherit a lock held by one of them.
    AnalyticsCollector collector;
    const int port = collector.Start();
    ASSERT_GT(port, 0);
    collector.Stop();
    {
        AnalyticsOutbox outbox(Outbox(), 1000);
        for (int i = 0; i < 30; ++i) outbox.Append("Start_level" + std::to_string(i), {});
    }
    const std::vector<std::string> logged = FileIds();
    ASSERT_EQ(logged.size(), 30u);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game: dies the moment its first batch has been accepted.
        AnalyticsUploader::SetAfterPostHookForTests([] { ::_exit(0); });
        AnalyticsOutbox outbox(Outbox(), 1000);
        DeliveryMark mark(Mark());
        AnalyticsUploader uploader(outbox, mark,
                                   {.endpoint = collector.endpoint(), .batchSize = 10, .firstRetrySeconds = 0.02f,
                                    .longestRetrySeconds = 0.05f});
        std::this_thread::sleep_for(20s);
        ::_exit(3);
    }
    ASSERT_EQ(collector.Start(port), port);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not die after its first post";
    EXPECT_EQ(collector.ids().size(), 10u);
    EXPECT_EQ(DeliveryMark(Mark()).Read(), 0u);

    // The next run.
    AnalyticsOutbox outbox(Outbox(), 1000);
    DeliveryMark mark(Mark());
    {
        AnalyticsUploader uploader(outbox, mark, {.endpoint = collector.endpoint(), .batchSize = 10});
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (uploader.delivered() < 30 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
        ASSERT_EQ(uploader.delivered(), 30u);
    }
    std::map<std::string, int> seen;
    for (const std::string& id : collector.ids()) ++seen[id];
    EXPECT_EQ(seen.size(), 30u);
    for (const std::string& id : logged) EXPECT_GE(seen[id], 1) << id;
    EXPECT_EQ(collector.ids().size(), 40u) << "only the unmarked batch went twice";
    EXPECT_EQ(FileIds(), logged);
}

}  // namespace
