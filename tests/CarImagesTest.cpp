/*
 * Checks how a car id turns into a picture: which ids are accepted, what comes back when an id is
 * refused or has no file, and whether the shipped pictures suit the shop. The fixture fills a
 * temporary assets folder and points RACER_ASSETS at it before each test, so those lookups meet
 * only the images written there. The shipped-picture test stands outside the fixture and reads the
 * real assets folder.
 */
#include "economy/CarCatalog.h"
#include "economy/PreferenceKeys.h"
#include "garage/CarImages.h"
#include "platform/app/Application.h"
#include "platform/log/LogCapture.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// An assets folder of its own: one car picture, and pictures an id could reach by climbing out.
class CarImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = UniqueTempDir("racer-car-images");
        std::filesystem::create_directories(assets_ / "CarImages");
        std::string error;
        const ::Image red(30, 20, glm::u8vec4(255, 0, 0, 255));
        ASSERT_TRUE(red.WritePng((assets_ / "CarImages/van_1.png").string(), error)) << error;
        // This one lies beside CarImages, not in it, so "../x" names a file that exists. Were the
        // id followed, the load would succeed and the placeholder check would fail.
        ASSERT_TRUE(red.WritePng((assets_ / "x.png").string(), error)) << error;
        assetsVariable_.emplace("RACER_ASSETS", assets_.string());
    }
    void TearDown() override {
        // The override ends before the folder is deleted, so the variable is not left naming a
        // folder that is gone.
        assetsVariable_.reset();
        std::filesystem::remove_all(assets_);
    }

    std::filesystem::path assets_;
    std::optional<ScopedEnv> assetsVariable_;
};

TEST_F(CarImagesTest, AnIdIsLookedUpUnderCarImages) {
    const Sprite picture = CarImages::Load("van_1");
    EXPECT_EQ(picture.name(), "van_1");
    EXPECT_EQ(picture.width(), 30.0f);
}

TEST_F(CarImagesTest, IdsThatAreNotPlainNamesAreRefusedAndNeverReachAFile) {
    // The explicit length of 3 keeps the zero byte and the "y"; built from the literal alone, the
    // string would end after "x".
    const std::vector<std::string> refused{"../x", "/etc/passwd", "..", ".", "", "a/../../x", "..\\x",
                                           std::string("x\0y", 3)};
    for (const std::string& id : refused) {
        LogCapture log;
        EXPECT_FALSE(CarImages::IsPlainName(id)) << id;
        const Sprite picture = CarImages::Load(id);
        EXPECT_EQ(picture.name(), "placeholder") << id;
        EXPECT_TRUE(log.AnyLineContains("refused")) << id;
        EXPECT_FALSE(log.AnyLineContains("not loaded")) << id << ": no file was tried";
    }
    // Dots within a name are fine, as "x..y" shows; "." and ".." on their own are refused above.
    for (const std::string id : {"sport_1", "L200-Red Variant", "car11", "x..y"}) EXPECT_TRUE(CarImages::IsPlainName(id)) << id;
}

TEST_F(CarImagesTest, AMissingPictureShowsTheSilhouetteCard) {
    LogCapture log;
    const Sprite picture = CarImages::Load("van_9");
    ASSERT_TRUE(picture) << "never a blank box";
    EXPECT_EQ(picture.name(), "placeholder");
    EXPECT_TRUE(log.AnyLineContains("CarImages/van_9"));
    // A neutral card, opaque, with the darker car on it.
    const ::Image& pixels = picture.texture()->image();
    const glm::u8vec4 corner = pixels.At(2, 2);
    const glm::u8vec4 body = pixels.At(pixels.width() / 2, pixels.height() * 3 / 5);
    EXPECT_EQ(corner.a, 255);
    // The sums run over three channels, so 60 means the car is on average more than 20 levels
    // darker per channel.
    EXPECT_LT(body.r + body.g + body.b, corner.r + corner.g + corner.b - 60);
}

// The shipped pictures, made by `racer --offscreen --capture-car-images assets/CarImages`.
TEST(ShippedCarImages, EveryShopIdAndUniqueCarHasATransparentPicture) {
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    ASSERT_TRUE(loaded.catalog) << loaded.error;
    std::vector<std::string> ids(PreferenceKeys::kShopEntries.begin(), PreferenceKeys::kShopEntries.end());
    for (const CarModel& model : loaded.catalog->uniqueCars) ids.push_back(model.m_carName);
    // Pins the total of both lists, so a car added to either one fails here until the number is
    // raised.
    ASSERT_EQ(ids.size(), 18u);
    for (const std::string& id : ids) {
        const std::filesystem::path file = std::filesystem::path(Application::dataPath()) / "CarImages" / (id + ".png");
        std::string error;
        const auto picture = ::Image::LoadPng(file.string(), error);
        ASSERT_TRUE(picture) << error;
        EXPECT_LE(std::filesystem::file_size(file), 40u * 1024u) << id << ": the repository ships every picture";
        EXPECT_EQ(picture->At(0, 0).a, 0) << id << ": the background stays transparent";
        EXPECT_EQ(picture->At(picture->width() / 2, picture->height() / 2).a, 255) << id << ": the car fills the middle";
    }
}

}  // namespace
