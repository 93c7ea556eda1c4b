#include "economy/SaveFile.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/log/Debug.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "support/Bounded.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// What someone else put where the game writes: a pipe, a link out of the data folder, a link
// to where nothing is yet. The game must neither wait on any of them nor write through a link.
namespace {

namespace fs = std::filesystem;

enum class Plant { Pipe, LinkToAFile, LinkToNothing };

struct WrittenFile {
    const char* name;
    // The name something is planted at, in the process that writes.
    std::function<std::string()> planted;
    // Writes as the game does; true when the game says it kept what it wrote.
    std::function<bool(const std::string& folder)> write;
    // The regular file that must then hold what was written.
    const char* written;
    const char* content;
};

std::string Pid() { return std::to_string(::getpid()); }

const WrittenFile kFiles[] = {
    {"Outbox", [] { return std::string("analytics.jsonl"); },
     [](const std::string& folder) {
         return AnalyticsOutbox(folder + "/analytics.jsonl", 100).Append("Start_level1", {}) != 0;
     },
     "analytics.own.jsonl", "Start_level1"},
    {"Log", [] { return std::string("racer.log"); },
     [](const std::string& folder) {
         const bool added = Debug::AddFileSink(folder + "/racer.log");
         Debug::Log("a line of this run");
         Debug::RemoveFileSink();
         return added;
     },
     "racer.own.log", "a line of this run"},
    {"SaveTemporary", [] { return "Save.txt.tmp-" + Pid(); },
     [](const std::string& folder) { return SaveManger::SaveFile::Write(folder + "/Save.txt", SaveManger::SaveState{}); },
     "Save.txt", "m_money"},
    {"PreferencesTemporary", [] { return "prefs.json.tmp-" + Pid(); },
     [](const std::string& folder) {
         Preferences::Open(folder + "/prefs.json");
         Preferences::SetInt("Coins", 7);
         const bool saved = Preferences::Save();
         Preferences::Close();
         return saved;
     },
     "prefs.json", "\"Coins\""},
};

struct Case {
    const WrittenFile* file;
    Plant plant;
};

class PlantedFiles : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        root_ = UniqueTempDir("racer-planted");
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "outside");
        ASSERT_TRUE(File::WriteAllText((root_ / "outside" / "target").string(), "outside\n"));
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_P(PlantedFiles, AreNeitherWaitedOnNorWrittenThrough) {
    const auto [file, plant] = GetParam();
    const std::string folder = (root_ / "data").string();
    // In a child, so that a write that waits on the pipe fails the test instead of hanging it.
    const std::optional<int> result = RunBounded([&] {
        const std::string planted = folder + "/" + file->planted();
        const int made = plant == Plant::Pipe           ? ::mkfifo(planted.c_str(), 0644)
                         : plant == Plant::LinkToAFile ? ::symlink("../outside/target", planted.c_str())
                                                       : ::symlink("../outside/new", planted.c_str());
        if (made != 0) return 3;
        LogCapture capture;
        if (!file->write(folder)) return 1;
        // The refusal is told, naming what was found.
        return capture.AnyLineContains(planted) ? 0 : 2;
    });
    ASSERT_TRUE(result) << "the write waited on what was planted";
    EXPECT_EQ(*result, 0) << "1: the write failed, 2: nothing in the log named the planted file";
    EXPECT_EQ(File::ReadAllText((root_ / "outside" / "target").string()), "outside\n");
    EXPECT_FALSE(fs::exists(root_ / "outside" / "new")) << "written through a link";
    const fs::path written = root_ / "data" / file->written;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
    EXPECT_NE(File::ReadAllText(written.string()).value_or("").find(file->content), std::string::npos);
}

// Reading through a link writes nowhere, so a save kept elsewhere behind a link still counts;
// the next save then stands in the link's place and leaves the file it pointed at alone.
TEST(PlantedSave, ALinkedSaveIsReadAndReplacedNeverWrittenThrough) {
    const fs::path root = UniqueTempDir("racer-planted");
    fs::create_directories(root / "data");
    fs::create_directories(root / "outside");
    SaveManger::SaveState earned;
    earned.m_money = 4321;
    const std::string target = (root / "outside" / "Save.txt").string();
    ASSERT_TRUE(SaveManger::SaveFile::Write(target, earned));
    const std::string before = File::ReadAllText(target).value_or("");
    const std::string path = (root / "data" / "Save.txt").string();
    fs::create_symlink("../outside/Save.txt", path);

    const SaveManger::SaveFile::Contents read = SaveManger::SaveFile::Read(path);
    ASSERT_EQ(read.status, SaveManger::SaveFile::Status::Read);
    EXPECT_EQ(read.state.m_money, 4321);
    SaveManger::SaveState spent = read.state;
    spent.m_money = 21;
    ASSERT_TRUE(SaveManger::SaveFile::Write(path, spent));

    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(SaveManger::SaveFile::Read(path).state.m_money, 21);
    EXPECT_EQ(File::ReadAllText(target), before);
    fs::remove_all(root);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const WrittenFile& file : kFiles)
        for (Plant plant : {Plant::Pipe, Plant::LinkToAFile, Plant::LinkToNothing}) cases.push_back({&file, plant});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFileTheGameKeepsWriting, PlantedFiles, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                             const char* plant = param.param.plant == Plant::Pipe          ? "Pipe"
                                                 : param.param.plant == Plant::LinkToAFile ? "LinkToAFile"
                                                                                          : "LinkToNothing";
                             return std::string(param.param.file->name) + "_" + plant;
                         });

}  // namespace
