/*
 * Checks that scripted input looks to game code like a real finger or key. A watcher component
 * notes in its Update what Input reports, and the tests compare those notes with the phases
 * expected. The fixture runs one frame before a test begins, so that the notes start with the
 * test's own first frame.
 */
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineTest.h"

#include <optional>
#include <vector>

namespace {

// Records what game code sees in Update, frame by frame.
struct TouchWatcher : Behaviour<TouchWatcher> {
    // One entry per frame, empty when no finger is down, so an index here is a frame counted from
    // the start of the test.
    std::vector<std::optional<TouchStage>> phases;
    std::vector<int64_t> escapeUpFrames;
    void Update() override {
        phases.push_back(Input::touchCount() > 0 ? std::optional(Input::GetTouch(0).phase) : std::nullopt);
        if (Input::GetKeyUp(KeyCode::Escape)) escapeUpFrames.push_back(Time::frameCount);
    }
};

class InputScript : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        watcher_ = SceneObject::Create("watcher")->AddComponent<TouchWatcher>();
        RunFrames(1);  // Start runs; recording begins with the next frame
        watcher_->phases.clear();
    }
    TouchWatcher* watcher_ = nullptr;
};

TEST_F(InputScript, ProducesTheSamePhasesAsAFinger) {
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    // Given no frame, an event arrives in the next one run.
    script.TouchDown(0, {100, 200});
    RunFrames(1);
    script.TouchMove(0, {160, 200});
    RunFrames(1);
    RunFrames(1);
    script.TouchUp(0);
    // Two frames, as the finger is still reported, as Ended, in the frame it lifts and is gone in
    // the one after.
    RunFrames(2);

    const std::vector<std::optional<TouchStage>> expected{TouchStage::Began, TouchStage::Moved, TouchStage::Stationary,
                                                          TouchStage::Ended, std::nullopt};
    EXPECT_EQ(watcher_->phases, expected);
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScript, TimelineEventsWaitForTheirFrame) {
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    // The first frame run is start + 1, so the touch at start + 2 shows in the second entry and
    // its end at start + 4 in the fourth.
    const int64_t start = Time::frameCount;
    script.TouchDown(0, {10, 10}, start + 2);
    script.TouchUp(0, start + 4);
    script.KeyPress(KeyCode::Escape, start + 3);
    RunFrames(5);

    const std::vector<std::optional<TouchStage>> expected{std::nullopt, TouchStage::Began, TouchStage::Stationary,
                                                          TouchStage::Ended, std::nullopt};
    EXPECT_EQ(watcher_->phases, expected);
    // Pressed in frame start+3, so released in the frame after.
    EXPECT_EQ(watcher_->escapeUpFrames, std::vector<int64_t>{start + 4});
}

TEST_F(InputScript, AnEngineResetForgetsHeldFingers) {
    Input::UseSource<ScriptedInput>().TouchDown(0, {1, 1});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Engine::Get().Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    // Asking for a touch that is not there gives one with finger id -1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

}  // namespace
