/*
 * Runs the game binary as a separate process to record one race, then checks replays of it by
 * comparing the files they leave behind byte for byte. The suite's set-up makes the recording, its
 * results and its save once; the tests read those and write to files and folders of their own
 * beside them. Later tests replay with a ghost, over existing progress, without input, and from
 * recordings or game data that must be refused.
 */
#include "platform/app/Application.h"
#include "platform/input/InputRecording.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, just as an empty file does.
std::string ReadBytes(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before another process is started to read them.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// One autoplayed race of seed 3, recorded, shared by the tests: each replays it or a spoilt copy.
class ReplayRun : public ::testing::Test {
protected:
    // Nothing is asserted here: the exit code is kept in recorded_, and each test begins by
    // requiring it to be 0. The process id in the folder's name keeps test processes running side
    // by side apart.
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("racer-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        recorded_ = Racer("--headless --autoplay --seed 3 --data-dir " + (dir_ / "recorded").string() + " --record " +
                          Recording().string() + " --results-json " + (dir_ / "a.json").string());
        savedAfter_ = ReadBytes(dir_ / "recorded" / "Save.txt");
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Runs the binary through the shell and waits for it, with both output streams sent to a
    // numbered log of that run. The status is unpacked into the exit code: on Linux, an exit with
    // 1 arrives as 256 and is returned as 1. An abnormal end gives -1, which matches no code the
    // tests expect.
    static int Racer(const std::string& arguments, std::string* output = nullptr) {
        const fs::path log = dir_ / ("output-" + std::to_string(++runs_) + ".txt");
        const std::string command = std::string(RACER_BINARY) + " " + arguments + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        if (output) *output = ReadBytes(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static fs::path Recording() { return dir_ / "r.rpl"; }
    // Decodes afresh on each call, so a test may change its copy. On failure the test is marked
    // failed and an empty recording is returned.
    static InputRecording Decoded() {
        std::string error;
        std::optional<InputRecording> recording = InputRecording::Decode(ReadBytes(Recording()), error);
        EXPECT_TRUE(recording) << error;
        return recording.value_or(InputRecording{});
    }
    // Replays `recording` headless into a data folder of its own; the exit code.
    int Replay(const fs::path& recording, const fs::path& data, const fs::path& results, std::string* output = nullptr) {
        return Racer("--headless --replay " + recording.string() + " --data-dir " + data.string() + " --results-json " +
                         results.string(),
                     output);
    }

    // Static because each test gets a fixture object of its own, while the recording belongs to
    // the whole suite.
    static inline fs::path dir_;
    static inline int recorded_ = -1;
    static inline std::string savedAfter_;
    static inline int runs_ = 0;
};

TEST_F(ReplayRun, GivesTheRecordedRaceAndSaveAndRecordingChangedNothing) {
    ASSERT_EQ(recorded_, 0);
    const std::string results = ReadBytes(dir_ / "a.json");
    // Shows that a race was really written down; the equalities below would also hold between two
    // empty files.
    ASSERT_NE(results.find("\"level\": 1"), std::string::npos) << results;

    ASSERT_EQ(Racer("--headless --autoplay --seed 3 --data-dir " + (dir_ / "unrecorded").string() + " --results-json " +
                    (dir_ / "a0.json").string()),
              0);
    EXPECT_EQ(ReadBytes(dir_ / "a0.json"), results) << "recording changed the race";
    EXPECT_EQ(ReadBytes(dir_ / "unrecorded" / "Save.txt"), savedAfter_);

    std::string output;
    ASSERT_EQ(Replay(Recording(), dir_ / "fresh", dir_ / "b.json", &output), 0) << output;
    EXPECT_EQ(ReadBytes(dir_ / "b.json"), results);
    EXPECT_EQ(ReadBytes(dir_ / "fresh" / "Save.txt"), savedAfter_);
    EXPECT_EQ(ReadBytes(dir_ / "fresh" / "prefs.json"), ReadBytes(dir_ / "recorded" / "prefs.json"));
    // The replay's command line passes no seed, so the 3 printed here has to come from the
    // recording.
    EXPECT_NE(output.find("of " + std::to_string(Decoded().frames) + " frames played (seed 3)"), std::string::npos)
        << output;
}

// The recorded run finished level 1 and so left its best run there. The same race raced again
// beside that run's ghost, recorded and replayed, is the race without it every time.
TEST_F(ReplayRun, AGhostInTheRaceChangesNothingInItOrItsReplay) {
    ASSERT_EQ(recorded_, 0);
    const fs::path ghost = dir_ / "recorded" / "ghost_01.rpl";
    ASSERT_TRUE(fs::exists(ghost));
    const fs::path data = dir_ / "with-ghost";
    fs::create_directories(data);
    // Only the ghost is copied, not the save, so this race starts from the same fresh progress as
    // the recorded one.
    fs::copy_file(ghost, data / "ghost_01.rpl");
    std::string output;
    ASSERT_EQ(Racer("--headless --autoplay --seed 3 --data-dir " + data.string() + " --record " +
                        (dir_ / "g.rpl").string() + " --results-json " + (dir_ / "g.json").string(),
                    &output),
              0)
        << output;
    EXPECT_NE(output.find("ghost of level 1: at the best run's finish"), std::string::npos) << "the ghost drove: " << output;
    EXPECT_EQ(ReadBytes(dir_ / "g.json"), ReadBytes(dir_ / "a.json"));

    // The data folder is new and holds no ghost file, so the ghost seen driving here comes with
    // the recording.
    ASSERT_EQ(Replay(dir_ / "g.rpl", dir_ / "ghost-replayed", dir_ / "h.json", &output), 0) << output;
    EXPECT_NE(output.find("ghost of level 1: at the best run's finish"), std::string::npos) << "its ghost drove: " << output;
    EXPECT_EQ(ReadBytes(dir_ / "h.json"), ReadBytes(dir_ / "a.json"));
}

// Replayed where the recorded run left its progress: the recorded start is put back for the
// replay, and the progress it replaces is kept beside it.
TEST_F(ReplayRun, PlaysFromTheRecordedSaveAndKeepsTheOneItReplaces) {
    ASSERT_EQ(recorded_, 0);
    const fs::path data = dir_ / "played-on";
    fs::create_directories(data);
    WriteBytes(data / "Save.txt", savedAfter_);
    // A best run the recorded race did not start from: its ghost would not be the recorded one.
    WriteBytes(data / "ghost_01.rpl", "a best run of the player's");
    std::string output;
    ASSERT_EQ(Replay(Recording(), data, dir_ / "c.json", &output), 0) << output;
    EXPECT_EQ(ReadBytes(dir_ / "c.json"), ReadBytes(dir_ / "a.json"));
    // The save put there was itself the one left after the race, so the replayed save and the kept
    // one hold the same bytes. The ghost files below do differ, and show which was kept and which
    // was written.
    EXPECT_EQ(ReadBytes(data / "Save.txt"), savedAfter_);
    EXPECT_EQ(ReadBytes(data / "Save.txt.before-replay"), savedAfter_);
    EXPECT_EQ(ReadBytes(data / "ghost_01.rpl.before-replay"), "a best run of the player's");
    EXPECT_EQ(ReadBytes(data / "ghost_01.rpl"), ReadBytes(dir_ / "recorded" / "ghost_01.rpl"));
    EXPECT_NE(output.find("Save.txt kept as"), std::string::npos) << output;
}

// Without its input the replay is another run: nobody touches the start screen, no race is run
// and the save stays as it began.
TEST_F(ReplayRun, TheRecordedInputDecidesTheRace) {
    ASSERT_EQ(recorded_, 0);
    InputRecording untouched = Decoded();
    ASSERT_FALSE(untouched.events.empty());
    untouched.events.clear();
    // Long enough for the start screen to have taken a touch.
    untouched.frames = 600;
    // Entries past the new last frame go as well: one at frame 600 stays, one at 601 is dropped.
    std::erase_if(untouched.frameTimes, [](const auto& t) { return t.frame > 600; });
    std::erase_if(untouched.screenSizes, [](const auto& s) { return s.frame > 600; });
    WriteBytes(dir_ / "untouched.rpl", untouched.Encode());
    ASSERT_EQ(Replay(dir_ / "untouched.rpl", dir_ / "untouched", dir_ / "d.json"), 0);
    EXPECT_EQ(ReadBytes(dir_ / "d.json"), "[]\n");
    EXPECT_NE(ReadBytes(dir_ / "untouched" / "Save.txt"), savedAfter_);
}

TEST_F(ReplayRun, RefusesWhatItCannotPlayAndSaysWhyAndWhich) {
    ASSERT_EQ(recorded_, 0);
    const fs::path assets = dir_ / "assets";
    const fs::path shipped = Application::dataPath();
    struct Case {
        const char* what;
        // Only the bytes are written to the file, so a change to the recording counts only once it
        // is encoded back into them.
        std::function<void(std::string& bytes, InputRecording& recording)> spoil;
        const char* says;
        // The data the replay runs with is changed instead: the file to change under assets/.
        const char* otherData = nullptr;
    };
    // The first case changes the format number at byte 8 and leaves the rest alone, yet expects
    // the message about the version, not the one about damage.
    const std::vector<Case> cases = {
        {"a newer format", [](std::string& bytes, InputRecording&) { bytes[8] = 2; },
         "it was made by a newer version of the game (recording format 2"},
        {"damage", [](std::string& bytes, InputRecording&) { bytes[bytes.size() / 2] ^= 0x40; },
         "it is damaged: its check does not match"},
        {"another file", [](std::string& bytes, InputRecording&) { bytes = "{}"; }, "it is not a recording of this game"},
        {"an option no recording sets",
         [](std::string& bytes, InputRecording& recording) {
             recording.settings.push_back({"--data-dir", "/"});
             // Encoded again so that the option is the reason for the refusal, not a check that no
             // longer matches.
             bytes = recording.Encode();
         },
         "it sets --data-dir, which no recording may"},
        {"other levels", [](std::string&, InputRecording&) {}, "it was made with other levels than these",
         "levels/level_02.json"},
        {"another configuration", [](std::string&, InputRecording&) {}, "it was made with other config than these",
         "config.json"},
    };
    for (const Case& c : cases) {
        std::string bytes = ReadBytes(Recording());
        InputRecording recording = Decoded();
        c.spoil(bytes, recording);
        const fs::path file = dir_ / "spoilt.rpl";
        WriteBytes(file, bytes);
        // Declared outside the if so that the changed environment lasts through the replay below,
        // and ends with this case.
        std::optional<ScopedEnv> ownAssets;
        if (c.otherData) {
            // The shipped data by links, but for one file changed by a line at its end.
            fs::remove_all(assets);
            // A real folder, not a link to the shipped one: removing a level file through such a
            // link would delete the shipped file.
            fs::create_directories(assets / "levels");
            for (const auto& entry : fs::directory_iterator(shipped))
                if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), assets / entry.path().filename());
            for (const auto& entry : fs::directory_iterator(shipped / "levels"))
                fs::create_symlink(entry.path(), assets / "levels" / entry.path().filename());
            // The link has to go first, or the write would pass through it and change the shipped
            // file.
            fs::remove(assets / c.otherData);
            WriteBytes(assets / c.otherData, ReadBytes(shipped / c.otherData) + "\n");
            ownAssets.emplace("RACER_ASSETS", assets.string());
        }
        const fs::path data = dir_ / "refused";
        // Removed before each case, so a Save.txt found afterwards could only come from this
        // replay.
        fs::remove_all(data);
        std::string output;
        EXPECT_EQ(Replay(file, data, dir_ / "e.json", &output), 1) << c.what;
        EXPECT_NE(output.find("--replay " + file.string() + ": cannot be played: " + c.says), std::string::npos)
            << c.what << ": " << output;
        EXPECT_FALSE(fs::exists(data / "Save.txt")) << c.what << ": a refused replay touched the data folder";
    }
    std::string output;
    EXPECT_EQ(Replay(dir_ / "none.rpl", dir_ / "refused", dir_ / "e.json", &output), 1);
    EXPECT_NE(output.find("none.rpl: cannot be played: there is no such file"), std::string::npos) << output;
}

}  // namespace
