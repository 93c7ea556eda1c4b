/*
 * Copies the game's binary alone into a temporary folder, runs it for 120 frames as a separate
 * process and judges it by its exit code, its output and the outbox file it leaves.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, so a missing output or outbox shows up as a
// failed search.
std::string ReadAll(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// A game copied without the HTTP module beside it still runs; its events wait in the outbox
// and the warning names the file it could not load.
TEST(HttpModule, AGameWithoutItKeepsItsEventsAndNamesTheMissingFile) {
    const std::filesystem::path dir = UniqueTempDir("racer-http-module");
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path racer = dir / "racer";
    std::filesystem::copy_file(RACER_BINARY, racer);
    const std::filesystem::path output = dir / "output.txt";
    const std::string command = racer.string() +
                                " --headless --frames 120 --scene 0 --analytics-endpoint http://127.0.0.1:9/events"
                                " --data-dir " + (dir / "data").string() + " > " + output.string() + " 2>&1";
    // The result is a wait status, not an exit code, so it has to be a normal exit before
    // WEXITSTATUS means anything.
    const int status = std::system(command.c_str());
    const std::string log = ReadAll(output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    // The path expected is the one beside the copied binary, whatever folder the test itself runs
    // in.
    EXPECT_NE(log.find("analytics: cannot deliver to http://127.0.0.1:9/events (cannot load the HTTP module: " +
                       (dir / "racer-http.so").string()),
              std::string::npos)
        << log;
    EXPECT_NE(ReadAll(dir / "data" / "analytics.jsonl").find("\"id\""), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
