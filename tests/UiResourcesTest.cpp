/*
 * Checks sprite loading against a temporary assets folder that RACER_ASSETS points to, so no
 * shipped picture is needed. One test loads a valid picture twice, the other asks for a missing
 * and an unreadable one and looks for the file's path in the log.
 */
#include "platform/log/LogCapture.h"
#include "platform/render/Image.h"
#include "platform/ui/Resources.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// An assets folder of its own with one good and one broken picture.
class UiResources : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = UniqueTempDir("racer-ui-assets");
        std::filesystem::create_directories(assets_ / "CarImages");
        std::string error;
        ASSERT_TRUE(::Image(30, 20, glm::u8vec4(255, 0, 0, 255)).WritePng((assets_ / "CarImages/sport_1.png").string(), error)) << error;
        // The temporary stream closes at the end of the statement, so the text is on file before
        // any load.
        std::ofstream(assets_ / "CarImages/broken.png") << "not a picture";
        assetsVariable_.emplace("RACER_ASSETS", assets_.string());
    }
    void TearDown() override {
        assetsVariable_.reset();
        std::filesystem::remove_all(assets_);
    }

    std::filesystem::path assets_;
    // Optional because the folder's path is known only in SetUp, and so that TearDown can end the
    // override before deleting the folder.
    std::optional<ScopedEnv> assetsVariable_;
};

TEST_F(UiResources, LoadsAPictureByItsPathOnceAndSharesIt) {
    const Sprite sprite = Resources::LoadSprite("CarImages/sport_1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite.name(), "sport_1");
    EXPECT_EQ(sprite.width(), 30.0f);
    EXPECT_EQ(sprite.height(), 20.0f);
    EXPECT_EQ(Resources::LoadSprite("CarImages/sport_1"), sprite);
}

TEST_F(UiResources, AMissingOrBrokenPictureIsEmptyAndNamesTheFile) {
    for (const std::string path : {"CarImages/van_9", "CarImages/broken"}) {
        // A fresh capture for each path, so the first file's message cannot satisfy the check for
        // the second.
        LogCapture log;
        EXPECT_FALSE(Resources::LoadSprite(path));
        EXPECT_TRUE(log.AnyLineContains((assets_ / (path + ".png")).string())) << path;
    }
}

}  // namespace
