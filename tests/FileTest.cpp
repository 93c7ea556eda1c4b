/*
 * Checks file and folder operations against a real temporary folder, made anew for each test and
 * removed afterwards. The central rule is that a write first completes a temporary file beside the
 * target and then renames it, so the old content survives a failure in between. Failures are
 * reported through the return value and a log line naming the path, which the tests read with a
 * capture.
 */
#include "platform/log/LogCapture.h"
#include "platform/storage/Directory.h"
#include "platform/storage/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class FileTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "racer-file-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override {
        // The hook is shared by all file writes, so one left in place would make writes in later
        // tests fail.
        File::SetRenameHookForTests(nullptr);
        std::filesystem::remove_all(folder_);
    }

    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder_;
};

TEST_F(FileTest, WritesReplaceTheWholeFileAndLeaveNoTemporary) {
    const std::string path = Path("save.json");
    ASSERT_TRUE(File::WriteAllText(path, "a longer old content"));
    ASSERT_TRUE(File::WriteAllText(path, "new"));
    EXPECT_EQ(File::ReadAllText(path), "new");

    // Zero bytes, a line feed and 0xff would expose writing that stops at a terminator or
    // translates text.
    const std::vector<uint8_t> bytes{0x00, 0xff, 0x0a, 0x00, 0x7f};
    ASSERT_TRUE(File::WriteAllBytes(path, bytes));
    EXPECT_EQ(File::ReadAllText(path), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

TEST_F(FileTest, WriteKilledBeforeTheRenameLeavesTheOldFile) {
    const std::string path = Path("save.json");
    ASSERT_TRUE(File::WriteAllText(path, "old"));

    std::string renamedFrom, pendingContent;
    // Runs at the point where the temporary file would replace the target; returning false makes
    // the write fail there. The content is read inside the hook because the temporary file is gone
    // once the call returns.
    File::SetRenameHookForTests([&](const std::string& from, const std::string& to) {
        EXPECT_EQ(to, path);
        renamedFrom = from;
        pendingContent = File::ReadAllText(from).value_or("<unreadable>");
        return false;
    });
    LogCapture capture;
    EXPECT_FALSE(File::WriteAllText(path, "new"));

    // The process id in the name keeps two processes writing the same target from sharing a
    // temporary file.
    EXPECT_EQ(renamedFrom, path + ".tmp-" + std::to_string(::getpid()));
    EXPECT_EQ(pendingContent, "new") << "the data must be complete before the rename";
    EXPECT_EQ(File::ReadAllText(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_NE(capture.lines()[0].text.find(path), std::string::npos);
}

TEST_F(FileTest, WriteIntoAMissingFolderFailsWithTheReason) {
    const std::string path = Path("missing/save.json");
    LogCapture capture;
    EXPECT_FALSE(File::WriteAllText(path, "x"));
    EXPECT_TRUE(capture.AnyLineContains(path));
    // The system's own error text has to reach the log, not just the fact that the write failed.
    EXPECT_TRUE(capture.AnyLineContains("No such file or directory"));
    EXPECT_TRUE(Names().empty());

    EXPECT_EQ(File::ReadAllText(path), std::nullopt);
}

TEST_F(FileTest, KeepAsideNamesByTimeAndNeverOverwritesEarlierOnes) {
    const std::string path = Path("prefs.json");
    // Date and time, then an optional counter for names that are already taken within the same
    // second.
    const std::regex expectedName(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::set<std::string> keptAside;
    LogCapture capture;
    // Three in a row nearly always fall in the same second, which needs the counter suffix.
    for (const std::string content : {"bad 1", "bad 2", "bad 3"}) {
        ASSERT_TRUE(File::WriteAllText(path, content));
        const std::optional<std::string> aside = File::KeepAside(path, "broken");
        ASSERT_TRUE(aside);
        EXPECT_TRUE(std::regex_match(std::filesystem::path(*aside).filename().string(), expectedName)) << *aside;
        EXPECT_EQ(File::ReadAllText(*aside), content);
        EXPECT_TRUE(capture.Contains(path + ": broken; kept aside as " + *aside));
        keptAside.insert(*aside);
    }
    EXPECT_EQ(keptAside.size(), 3u);
    // Keeping aside moves the file rather than copying it, so the original path is free again.
    EXPECT_FALSE(File::Exists(path));
}

TEST_F(FileTest, MoveRefusesToReplaceAFile) {
    ASSERT_TRUE(File::WriteAllText(Path("a"), "a"));
    ASSERT_TRUE(File::WriteAllText(Path("b"), "b"));
    // A plain POSIX rename would silently replace the target, so the refusal has to come from Move
    // itself, with both files left as they were.
    EXPECT_FALSE(File::Move(Path("a"), Path("b")));
    EXPECT_EQ(File::ReadAllText(Path("a")), "a");
    EXPECT_EQ(File::ReadAllText(Path("b")), "b");

    EXPECT_TRUE(File::Move(Path("a"), Path("c")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(FileTest, CreateDirectoryMakesParentsAndRejectsAFileInTheWay) {
    EXPECT_TRUE(Directory::CreateDirectory(Path("a/b/c")));
    EXPECT_TRUE(Directory::Exists(Path("a/b/c")));
    // Asking for a folder that already exists counts as success, so callers needn't check first.
    EXPECT_TRUE(Directory::CreateDirectory(Path("a/b/c")));

    ASSERT_TRUE(File::WriteAllText(Path("file"), ""));
    LogCapture capture;
    // Something with this name exists, but it is a file, so it must not pass for the folder.
    EXPECT_FALSE(Directory::CreateDirectory(Path("file")));
    EXPECT_TRUE(capture.AnyLineContains(Path("file")));
}

}  // namespace
