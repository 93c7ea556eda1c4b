/*
 * Checks sprite loading by path against a temporary assets folder that RACER_ASSETS points to. A
 * good picture loads with its name and size and compares equal on a second load, while a missing
 * or unreadable one gives an empty sprite and a log line with its full path.
 */
#include "platform/log/LogCapture.h"
#include "platform/render/Image.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// An assets folder of its own with one good and one broken picture.
class UiResources : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("RACER_ASSETS");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        oldAssets_ = old ? old : "";
        // The process id keeps test processes running side by side out of each other's folder.
        assets_ = std::filesystem::temp_directory_path() / ("racer-ui-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets_ / "CarImages");
        std::string error;
        ASSERT_TRUE(::Image(30, 20, glm::u8vec4(255, 0, 0, 255)).WritePng((assets_ / "CarImages/sport_1.png").string(), error)) << error;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test reads it.
        std::ofstream(assets_ / "CarImages/broken.png") << "not a picture";
        setenv("RACER_ASSETS", assets_.c_str(), 1);
    }
    void TearDown() override {
        if (oldAssets_.empty())
            unsetenv("RACER_ASSETS");
        else
            setenv("RACER_ASSETS", oldAssets_.c_str(), 1);
        std::filesystem::remove_all(assets_);
    }

    std::filesystem::path assets_;
    std::string oldAssets_;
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
        LogCapture log;
        EXPECT_FALSE(Resources::LoadSprite(path));
        EXPECT_TRUE(log.AnyLineContains((assets_ / (path + ".png")).string())) << path;
    }
}

}  // namespace
