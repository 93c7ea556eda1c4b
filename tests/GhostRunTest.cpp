/*
 * Checks how a level's best run is stored as a ghost: what goes to disk must come back unchanged,
 * and what cannot be used must be refused. SomeRun builds the one plausible run that the tests
 * share. The store tests go through Save and Load on real files in a temporary data folder, while
 * the decode test stays in memory, where it reads the run's bytes as a plain InputRecording,
 * changes one setting and encodes them again. Load is also given fingerprints of the level and car
 * data, and a run driven on other data is refused like a damaged one.
 */
#include "platform/app/Application.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"
#include "race/GhostRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The numbers belong together: the finish at step 40 lies within the 41 recorded frames. Changing
// one without the other can turn this into a run that Decode refuses, and the tests here need it
// to be valid before they spoil it.
GhostRun SomeRun() {
    GhostRun run;
    run.car = "sport_1";
    run.torque = 4500.0f;
    run.topSpeed = 150.1f;
    run.wheelStiffness = 1.3f;
    run.finishStep = 40;
    run.finishProgress = 812.25f;
    run.finishPosition = {1.5f, -2.25f, 300.125f};
    run.input.fingerprints = {{"level", 11}, {"cars", 22}};
    run.input.frames = 41;
    run.input.screenSizes = {{0, 540, 960}};
    run.input.frameTimes = {{0, 0.025f}, {1, 0.025f}, {2, 0.025f}, {4, 0.025f}};
    run.input.events = {{0, InputEvent::Finger(InputEvent::Kind::FingerDown, 0, {270.0f, 400.0f})},
                        {4, InputEvent::Finger(InputEvent::Kind::FingerMove, 0, {300.0f, 400.0f})}};
    return run;
}

class GhostRunStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = UniqueTempDir("racer-ghost");
        std::filesystem::create_directories(dir);
        Application::SetDataFolder(dir.string());
    }
    void TearDown() override {
        Application::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    static int FilesIn(const std::filesystem::path& folder) {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
        return n;
    }
    std::filesystem::path dir;
};

TEST_F(GhostRunStore, KeepsEveryPartOfTheRunExactly) {
    // Compared with exact equality, so the stored form must keep full float precision: 150.1f and
    // 1.3f are already rounded in binary, and losing their last bits on the way would fail here.
    const GhostRun run = SomeRun();
    ASSERT_TRUE(run.Save(3));
    const std::optional<GhostRun> back = GhostRun::Load(3, run.input.fingerprints);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->car, run.car);
    EXPECT_EQ(back->torque, run.torque);
    EXPECT_EQ(back->topSpeed, run.topSpeed);
    EXPECT_EQ(back->wheelStiffness, run.wheelStiffness);
    EXPECT_EQ(back->finishStep, run.finishStep);
    EXPECT_EQ(back->finishProgress, run.finishProgress);
    EXPECT_EQ(back->finishPosition, run.finishPosition);
    EXPECT_EQ(back->input, run.input);
    EXPECT_FALSE(GhostRun::Load(4, run.input.fingerprints)) << "another level has none";
}

// A best run that cannot be used is put aside with a line saying why; the level races on
// without a ghost and its next finished run becomes the best.
TEST_F(GhostRunStore, DropsADamagedRunOrOneDrivenOnOtherDataWithALineInTheLog) {
    const GhostRun run = SomeRun();
    // The cut and the flipped bit are damage to the bytes. The last case leaves the bytes whole
    // and asks for level fingerprint 12 where the run holds 11, so there it has to be the data
    // comparison that refuses.
    std::string cut = run.Encode();
    cut.resize(cut.size() / 2);
    std::string flipped = run.Encode();
    flipped[flipped.size() / 2] ^= 0x40;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<InputRecording::Fingerprint> data;
    };
    const Case cases[] = {{"cut short", cut, run.input.fingerprints},
                          {"a byte changed", flipped, run.input.fingerprints},
                          {"not a recording", "{\"best\": 12}", run.input.fingerprints},
                          {"other level data", run.Encode(), {{"level", 12}, {"cars", 22}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, as the file put aside by the one before could otherwise be
        // counted below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(File::WriteAllText(GhostRun::PathFor(1), c.bytes));
        LogCapture log;
        EXPECT_FALSE(GhostRun::Load(1, c.data));
        EXPECT_TRUE(log.AnyLineContains(GhostRun::PathFor(1))) << "the line names the file";
        EXPECT_TRUE(log.AnyLineContains("ghost is dropped"));
        EXPECT_FALSE(File::Exists(GhostRun::PathFor(1)));
        EXPECT_EQ(FilesIn(dir), 1) << "kept aside, not deleted";
        EXPECT_FALSE(GhostRun::Load(1, c.data)) << "and then there is none";
    }
}

TEST(GhostRunDecode, RefusesSettingsNoRunCouldHave) {
    struct Case {
        const char* what;
        std::string name;
        std::string value;
    };
    // The run has 41 frames, so a finish at step 42 lies beyond its end. 1e99 is a fine double but
    // far past the largest float, about 3.4e38.
    const Case cases[] = {{"no car", "car", ""},
                          {"a torque that is no number", "torque", "fast"},
                          {"a position past the float range", "finishX", "1e99"},
                          {"no finishing step", "finishStep", "0"},
                          {"a finishing step after the last", "finishStep", "42"},
                          {"a negative finishing step", "finishStep", "-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Encoding again after the edit gives the bytes a matching check, so the refusal has to
        // come from GhostRun::Decode judging the value. A case whose name matched no setting would
        // leave the run valid and fail the expectation below.
        std::optional<InputRecording> recording = InputRecording::Decode(SomeRun().Encode(), error);
        ASSERT_TRUE(recording) << error;
        for (InputRecording::Setting& s : recording->settings)
            if (s.name == c.name) s.value = c.value;
        EXPECT_FALSE(GhostRun::Decode(recording->Encode(), error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
