/*
 * Checks that a storage problem reported before a scene change is shown after it, split into lines
 * at the semicolon, then hidden again, and that a later problem stays off the screen.
 */
#include "platform/core/Engine.h"
#include "platform/storage/StorageStatus.h"
#include "support/EngineTest.h"
#include "ui/StorageNotice.h"

using StorageNoticeTest = EngineTest;

TEST_F(StorageNoticeTest, ShowsOnceTheSaveFailsAcrossScenesForLongEnoughToRead) {
    Engine::Get().RegisterScene(1, "One", [](Scene&) {});
    StorageNotice& notice = StorageNotice::Install();
    RunFrames(2);
    EXPECT_FALSE(notice.panel->activeSelf()) << "nothing to tell yet";

    StorageStatus::Report("the save file /x/Save.txt cannot be written; progress is not saved");
    Engine::Get().LoadSceneNow(1);
    RunFrames(1);
    ASSERT_TRUE(notice.panel);
    EXPECT_TRUE(notice.panel->activeSelf());
    EXPECT_EQ(notice.detail->text, "the save file /x/Save.txt cannot be written\nprogress is not saved");

    // With N as kShownFor counted at 60 frames a second, the panel has had N - 2 frames here and N
    // + 2 after the next four, so its limit falls between the two checks.
    RunFrames(static_cast<int>(StorageNotice::kShownFor * 60.0) - 3);
    EXPECT_TRUE(notice.panel->activeSelf());
    RunFrames(4);
    EXPECT_FALSE(notice.panel->activeSelf()) << "said once, then out of the way";
    StorageStatus::Report("the preferences /x/prefs.json cannot be written");
    RunFrames(2);
    EXPECT_FALSE(notice.panel->activeSelf()) << "not again for a second problem";
}
