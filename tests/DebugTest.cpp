/*
 * Checks the log calls through two observers: a capture object that records lines while it lives,
 * and a file sink whose text is read back afterwards. The capture takes lines whatever the level,
 * while the file sink obeys it. The level is shared by the whole program, so the tests that change
 * it put it back to info before they end.
 */
#include "platform/log/Debug.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(DebugTest, CaptureRecordsExactTextsAndLevels) {
    LogCapture capture;
    Debug::Log("OnLoose");
    Debug::LogWarning("_______money add 100");
    // Braces must come through untouched, so a message may not be treated as a format string.
    Debug::LogError("{} is no format field");
    Debug::Log("OnLoose");

    const std::vector<LogLine> expected{{LogLevel::Info, "OnLoose"},
                                        {LogLevel::Warning, "_______money add 100"},
                                        {LogLevel::Error, "{} is no format field"},
                                        {LogLevel::Info, "OnLoose"}};
    EXPECT_EQ(capture.lines(), expected);
    EXPECT_EQ(capture.Count("OnLoose"), 2);
    // Contains compares whole lines, so a mere prefix of a recorded line doesn't count;
    // AnyLineContains accepts a part.
    EXPECT_FALSE(capture.Contains("OnLoos"));
    EXPECT_TRUE(capture.AnyLineContains("money add"));
}

TEST(DebugTest, CaptureSeesOnlyItsLifetimeWhateverTheLevel) {
    Debug::Log("before");
    LogCapture outer;
    Debug::Log("a");
    {
        LogCapture inner;
        ASSERT_TRUE(Debug::SetLevel("off"));
        Debug::Log("b");
        ASSERT_TRUE(Debug::SetLevel("info"));
        EXPECT_EQ(inner.lines(), (std::vector<LogLine>{{LogLevel::Info, "b"}}));
    }
    Debug::Log("c");
    EXPECT_EQ(outer.lines(),
              (std::vector<LogLine>{{LogLevel::Info, "a"}, {LogLevel::Info, "b"}, {LogLevel::Info, "c"}}));
}

TEST(DebugTest, SetLevelKnowsOnlyTheDocumentedNames) {
    for (const char* name : {"trace", "debug", "info", "warn", "error", "off"}) EXPECT_TRUE(Debug::SetLevel(name)) << name;
    for (const char* name : {"warning", "INFO", "", "verbose"}) EXPECT_FALSE(Debug::SetLevel(name)) << name;
    // The accepted names end with "off", which would silence the sinks of later tests.
    Debug::SetLevel("info");
}

TEST(DebugTest, FileSinkReceivesLinesAtOrAboveTheLevel) {
    std::string folder = testing::TempDir() + "racer-log-XXXXXX";
    // mkdtemp replaces the X's inside the string itself, so folder holds the real name from here
    // on.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/racer.log";

    ASSERT_TRUE(Debug::AddFileSink(path));
    Debug::SetLevel("warn");
    Debug::Log("below the level");
    Debug::LogWarning("car flipped");
    Debug::SetLevel("info");
    Debug::RemoveFileSink();
    Debug::Log("after the sink is gone");

    const std::string text = File::ReadAllText(path).value_or("");
    EXPECT_NE(text.find("[warning] car flipped"), std::string::npos) << text;
    EXPECT_EQ(text.find("below the level"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the sink is gone"), std::string::npos) << text;

    LogCapture capture;
    // The path runs through racer.log, a regular file, so no folder can exist there and opening
    // must fail.
    EXPECT_FALSE(Debug::AddFileSink(path + "/not-a-folder/racer.log"));
    EXPECT_TRUE(capture.AnyLineContains(path + "/not-a-folder/racer.log"));
    std::filesystem::remove_all(folder);
}

}  // namespace
