/*
 * Writes small pictures to PNG, loads them back and checks how failures are told. The tests work
 * in a temporary folder that the fixture makes before each one and removes after it. A load or
 * write that fails has to name the path in its error text.
 */
#include "platform/render/Image.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = UniqueTempDir("racer-image");
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    // The pixels not set keep alpha 0 and one has alpha 128, so dropping alpha or scaling colour
    // by it would break the comparison.
    Image image(3, 2, glm::u8vec4(0, 0, 0, 0));
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(2, 1, {10, 20, 30, 128});
    const std::string path = (dir_ / "car.png").string();
    std::string error;
    ASSERT_TRUE(image.WritePng(path, error)) << error;

    const auto loaded = Image::LoadPng(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->pixels(), image.pixels());
}

TEST_F(ImageTest, BadFilesAreReportedByName) {
    const std::string corrupt = (dir_ / "corrupt.png").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(corrupt) << "not a picture";
    for (const std::string& path : {(dir_ / "missing.png").string(), corrupt}) {
        std::string error;
        EXPECT_FALSE(Image::LoadPng(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST_F(ImageTest, WriteIntoAMissingFolderFailsWithItsPath) {
    const std::string path = (dir_ / "no-such-folder" / "shot.png").string();
    std::string error;
    EXPECT_FALSE(Image(1, 1).WritePng(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
