/*
 * Reports a failed save, changes scene and checks that the notice installed beforehand is still
 * there and now visible.
 */
#include "platform/core/Engine.h"
#include "platform/storage/StorageStatus.h"
#include "support/EngineTest.h"
#include "ui/StorageNotice.h"

using StorageNoticeTest = EngineTest;

TEST_F(StorageNoticeTest, ShowsOnceTheSaveFailsAndStaysAcrossScenes) {
    Engine::Get().RegisterScene(1, "One", [](Scene&) {});
    StorageNotice& notice = StorageNotice::Install();
    RunFrames(2);
    EXPECT_FALSE(notice.panel->activeSelf()) << "nothing to tell yet";

    StorageStatus::Report("the save file /x/Save.txt cannot be written; progress is not saved");
    Engine::Get().LoadSceneNow(1);
    RunFrames(1);
    ASSERT_TRUE(notice.panel);
    EXPECT_TRUE(notice.panel->activeSelf());
    // The report's semicolon and the space after it become a line break in the panel.
    EXPECT_EQ(notice.detail->text, "the save file /x/Save.txt cannot be written\nprogress is not saved");
}
