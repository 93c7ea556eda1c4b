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
        // The hook is static and would otherwise outlast the test that set it.
        AnalyticsUploader::SetAfterPostHookForTests({});
        std::filesystem::remove_all(dir_);
    }
    std::string Outbox() const { return AnalyticsClient::OutboxPath(dir_.string()); }
    std::string Mark() const { return AnalyticsClient::MarkPath(dir_.string()); }
    std::vector<std::string> FileIds() const {
        std::vector<std::string> ids;
        // A fresh outbox reads the file itself. Its limit is far above what the tests write, so
        // opening it drops nothing.
        AnalyticsOutbox reread(Outbox(), 100000);
        for (const AnalyticsOutbox::Line& line : reread.After(0, 100000))
            ids.push_back(nlohmann::json::parse(line.text)["id"]);
        return ids;
    }

    std::filesystem::path dir_;
};

TEST_F(AnalyticsOutboxTest, LinesSurviveARestartAndNumberingGoesOn) {
    {
        // The inner scope closes this outbox before the same file is opened again, as a restart
        // would.
        AnalyticsOutbox outbox(Outbox(), 100);
        EXPECT_EQ(outbox.Append("Start_level1", {{"Start_level1", "Start_level1"}}), 1u);
        EXPECT_EQ(outbox.Append("End_level1", {{"End_level1", "End_level1"}}), 2u);
    }
    AnalyticsOutbox again(Outbox(), 100);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.Append("Enter garage", {{"enter garage", "enter garage"}}), 3u);
    // After(1, 10) gives the lines numbered above 1, here 2 and 3, and at most ten of them.
    const std::vector<AnalyticsOutbox::Line> lines = again.After(1, 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0].text)["name"], "End_level1");
    EXPECT_NE(nlohmann::json::parse(lines[0].text)["id"], nlohmann::json::parse(lines[1].text)["id"]);
    // A delivery mark beyond the file (the outbox was deleted) keeps numbers from repeating.
    std::filesystem::remove(Outbox());
    // The file is gone, but the 7 passed in as already delivered makes the next number 8. Starting
    // again at 1 would put new events below the mark, where they would count as sent.
    EXPECT_EQ(AnalyticsOutbox(Outbox(), 100, 7).Append("Exit garage", {}), 8u);
}

TEST_F(AnalyticsOutboxTest, ATornOrForeignLineIsDroppedAndTheRestKept) {
    {
        AnalyticsOutbox outbox(Outbox(), 100);
        outbox.Append("Start_level1", {});
        outbox.Append("End_level1", {});
    }
    std::string text = *File::ReadAllText(Outbox());
    // One foreign line stands in front and one line cut off in the middle, without a line break,
    // at the end; the two good lines lie between them.
    ASSERT_TRUE(File::WriteAllText(Outbox(), "not an event\n" + text + R"({"id":"ab","seq":3,"na)"));
    LogCapture log;
    AnalyticsOutbox outbox(Outbox(), 100);
    EXPECT_EQ(outbox.size(), 2u);
    EXPECT_TRUE(log.AnyLineContains(Outbox() + ": dropped 2 line(s)"));
    EXPECT_EQ(*File::ReadAllText(Outbox()), text) << "rewritten without them, so appends start on a fresh line";
    // The cut-off line carried number 3, but a dropped line uses up no number, so 3 is given out
    // again.
    EXPECT_EQ(outbox.Append("Enter garage", {}), 3u);
}

TEST_F(AnalyticsOutboxTest, AFullOutboxDropsItsOldestLines) {
    AnalyticsOutbox outbox(Outbox(), 20);
    LogCapture log;
    // The 21st append finds 20 lines, drops a tenth of 20, that is 2, and adds its own: 20 - 2 + 1
    // = 19. The oldest line left is number 3.
    for (int i = 0; i < 21; ++i) outbox.Append("Start_level" + std::to_string(i), {});
    EXPECT_EQ(outbox.size(), 19u) << "a tenth of the outbox goes at once";
    EXPECT_EQ(outbox.After(0, 1).front().sequence, 3u);
    EXPECT_TRUE(log.AnyLineContains("the outbox is full (20 events); dropped the 2 oldest"));
    // Opening the file again shows that the drop reached the disk.
    EXPECT_EQ(AnalyticsOutbox(Outbox(), 20).size(), 19u);
}

TEST_F(AnalyticsOutboxTest, ADamagedDeliveryMarkSendsEverythingAgain) {
    ASSERT_TRUE(File::WriteAllText(Mark(), "twelve"));
    LogCapture log;
    // An unreadable mark counts as 0, so every line is seen as undelivered. Sending twice is
    // accepted here, losing events is not.
    EXPECT_EQ(DeliveryMark(Mark()).Read(), 0u);
    EXPECT_FALSE(File::Exists(Mark())) << "kept aside";
    EXPECT_TRUE(DeliveryMark(Mark()).Write(12));
    EXPECT_EQ(DeliveryMark(Mark()).Read(), 12u);
}

std::string EventLine(const std::string& sequence) {
    return R"({"id":"0123456789abcdef0123456789abcdef","seq":)" + sequence +
           R"(,"name":"Start_level1","parameters":{},"time":"2026-12-24T19:41:18.123Z"})";
}

// Lines 1 to `count` in order, each with its newline; `replace` swaps the number of one line.
std::string EventLines(uint64_t count, uint64_t replace = 0, const std::string& with = "") {
    std::string text;
    for (uint64_t i = 1; i <= count; ++i) text += EventLine(i == replace ? with : std::to_string(i)) + "\n";
    return text;
}

std::vector<uint64_t> Range(uint64_t first, uint64_t last, uint64_t skip = 0) {
    std::vector<uint64_t> out;
    for (uint64_t i = first; i <= last; ++i)
        if (i != skip) out.push_back(i);
    return out;
}

// Damage to the outbox or its mark costs at most the damaged line: every event that reads
// back is still sent, and numbering never wraps or repeats what will be sent.
TEST_F(AnalyticsOutboxTest, DamageNeverSkipsAnEventThatReadsBack) {
    struct DamageCase {
        std::string what;
        std::string outbox;  // the file's text; none when empty
        std::string mark;
        std::vector<uint64_t> sent;  // what delivery sends, oldest first
        uint64_t next;               // the number of the next event
        size_t keptAside;
    };
    const std::string tooLarge = [] {
        std::string text;
        for (uint64_t i = 1; text.size() <= File::kReadLimit; ++i) text += EventLine(std::to_string(i)) + "\n";
        return text;
    }();
    const std::vector<DamageCase> cases{
        {"a mark no count reaches", EventLines(3), "18446744073709551615\n", Range(1, 3), 4, 1},
        {"a wild mark and no outbox", "", "18446744073709551615\n", {}, 1, 1},
        {"a mark past the outbox's newest line", EventLines(17), "50\n", Range(1, 17), 51, 1},
        {"a mark inside the outbox", EventLines(17), "5\n", Range(6, 17), 18, 0},
        {"a wild number in one line", EventLines(17, 4, "18446744073709551615"), "", Range(1, 17, 4), 18, 0},
        {"a number out of order in one line", EventLines(17, 4, "1000"), "", Range(1, 17, 4), 18, 0},
        {"a last line without its newline", EventLines(3).substr(0, EventLines(3).size() - 1), "", Range(1, 3), 4, 0},
        {"an outbox too large to read", tooLarge, "2\n", {}, 3, 1},
    };
    for (const DamageCase& c : cases) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (!c.outbox.empty()) {
            ASSERT_TRUE(File::WriteAllText(Outbox(), c.outbox));
        }
        if (!c.mark.empty()) {
            ASSERT_TRUE(File::WriteAllText(Mark(), c.mark));
        }
        std::vector<uint64_t> sent;
        uint64_t next = 0;
        {
            LogCapture log;
            // As the client opens them: the mark sets the numbering's floor, delivery checks it.
            const DeliveryMark mark(Mark());
            AnalyticsOutbox outbox(Outbox(), 100000, mark.Read());
            for (const AnalyticsOutbox::Line& line : outbox.After(mark.ReadAgainst(outbox), 100000))
                sent.push_back(line.sequence);
            next = outbox.Append("End_level1", {});
        }
        EXPECT_EQ(sent, c.sent) << c.what;
        EXPECT_EQ(next, c.next) << c.what;
        size_t keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            keptAside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
        EXPECT_EQ(keptAside, c.keptAside) << c.what;
        // What is left reads back whole, the new event on a line of its own.
        AnalyticsOutbox reread(Outbox(), 100000);
        ASSERT_GT(reread.size(), 0u) << c.what;
        EXPECT_EQ(reread.After(0, 100000).back().sequence, c.next) << c.what;
    }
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
        // Closed before the fork, so that parent and child do not share an open outbox.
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
        // The hook above must be set before the uploader exists, because the uploader begins
        // posting on its own.
        AnalyticsOutbox outbox(Outbox(), 1000);
        DeliveryMark mark(Mark());
        AnalyticsUploader uploader(outbox, mark,
                                   {.endpoint = collector.endpoint(), .batchSize = 10, .firstRetrySeconds = 0.02f,
                                    .longestRetrySeconds = 0.05f});
        // If no post is accepted within 20 s, the exit code 3 fails the parent's check. Leaving by
        // _exit also keeps the child from running the rest of the tests.
        std::this_thread::sleep_for(20s);
        ::_exit(3);
    }
    // Started again only after the fork, on the port the child already knows. Posts the child made
    // before this fail and are retried after 0.02 to 0.05 s.
    ASSERT_EQ(collector.Start(port), port);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not die after its first post";
    EXPECT_EQ(collector.ids().size(), 10u);
    // The collector has ten events while the mark still says 0: this is the gap the test is about.
    EXPECT_EQ(DeliveryMark(Mark()).Read(), 0u);

    // The next run.
    AnalyticsOutbox outbox(Outbox(), 1000);
    DeliveryMark mark(Mark());
    {
        // No hook is set in this process, so the uploader runs on past its first batch. The inner
        // scope ends it before the collector's ids are counted.
        AnalyticsUploader uploader(outbox, mark, {.endpoint = collector.endpoint(), .batchSize = 10});
        // A time limit, so that a stuck upload fails the test instead of hanging it.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (uploader.delivered() < 30 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
        ASSERT_EQ(uploader.delivered(), 30u);
    }
    // Counts how often each id arrived. The first ten came in both runs and the other twenty once:
    // 10 + 30 = 40 arrivals of 30 different ids.
    std::map<std::string, int> seen;
    for (const std::string& id : collector.ids()) ++seen[id];
    EXPECT_EQ(seen.size(), 30u);
    for (const std::string& id : logged) EXPECT_GE(seen[id], 1) << id;
    EXPECT_EQ(collector.ids().size(), 40u) << "only the unmarked batch went twice";
    // Delivery takes nothing out of the outbox file; only the mark moves.
    EXPECT_EQ(FileIds(), logged);
}

}  // namespace
