/*
 * Runs the real game binary as a child process against a collector in the test process, to see
 * what crosses the network. The outbox is filled beforehand, and the offline run comes first so
 * that its lines are still there for the online run.
 */
#include "platform/analytics/http/AnalyticsCollector.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Blocks until the game has ended and returns the raw wait status, to be read with WIFEXITED and
// WEXITSTATUS. The folder must exist already, as the shell opens output.txt in it.
int RunGame(const std::filesystem::path& dataDir, const std::string& options) {
    const std::string command = std::string(RACER_BINARY) + " --headless --frames 30 --scene 0 --data-dir " +
                                dataDir.string() + " " + options + " > " + (dataDir / "output.txt").string() + " 2>&1";
    return std::system(command.c_str());
}

// Offline means nothing is sent, not even the events an earlier run left in the outbox.
TEST(AnalyticsRun, OfflineTheGamePostsNothingNotEvenWhatEarlierRunsLeft) {
    const std::filesystem::path dir = UniqueTempDir("racer-analytics-run");
    std::filesystem::create_directories(dir);
    {
        AnalyticsOutbox left((dir / "analytics.jsonl").string(), 100);
        left.Append("Start_level1", {{"Start_level1", "Start_level1"}});
        left.Append("End_level1", {{"End_level1", "End_level1"}});
    }
    AnalyticsCollector collector;
    ASSERT_GT(collector.Start(), 0);
    // Both runs get the endpoint, so the silence of the first is due to --offline alone.
    const std::string endpoint = "--analytics-endpoint " + collector.endpoint();

    const int offline = RunGame(dir, "--offline " + endpoint);
    ASSERT_TRUE(WIFEXITED(offline) && WEXITSTATUS(offline) == 0);
    EXPECT_TRUE(collector.lines().empty()) << "the run has ended, so nothing more can come";

    const int online = RunGame(dir, endpoint);
    ASSERT_TRUE(WIFEXITED(online) && WEXITSTATUS(online) == 0);
    EXPECT_GE(collector.lines().size(), 2u) << "with a network they go before the game ends";
    std::filesystem::remove_all(dir);
}

}  // namespace
