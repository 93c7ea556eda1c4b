/*
 * Real frames of the shop and the new-car screen are drawn off-screen and judged by counting
 * pixels of the expected colour, mostly inside a widget's rectangle. One render device serves the
 * whole suite, while each test gets its own render system, handed to the engine before the level
 * loads. Frame runs the engine, keeps a PNG for a look and hands back the same picture for
 * counting.
 */
#include "garage/CarCard.h"
#include "garage/Shop.h"
#include "platform/input/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "support/Artefacts.h"
#include "support/LevelScene.h"
#include "ui/UIManager.h"

#include <memory>
#include <string>

namespace {

// The car shop and the new-car screen on level 1 as a phone shows them, kept among the
// artefacts for a look.
class ShopPicture : public LevelScene {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    static void SetUpTestSuite() {
        // A failure is kept in error_ and turned into a skip in SetUp, so a machine without
        // off-screen OpenGL does not fail the suite.
        device_ = RenderDevice::Create({.mode = RenderMode::Offscreen, .width = kWidth, .height = kHeight}, error_);
    }
    static void TearDownTestSuite() { device_.reset(); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no off-screen OpenGL here: " << error_;
        LevelScene::SetUp();
        // Set before the level loads, so the interface is laid out for the size of the picture;
        // TearDown puts the defaults back because these values are shared by the whole program.
        Screen::width = kWidth;
        Screen::height = kHeight;
        auto system = std::make_unique<RenderSystem>(*device_);
        system->SetCaptureFrames(true);
        Engine::Get().AddSystem(std::move(system));
        LoadLevel(1, "racer-shop-picture");
    }
    void TearDown() override {
        LevelScene::TearDown();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
    }

    static const Image& Frame(const std::string& artefact) {
        RunFrames(3);
        // The reference points into the render system, so a test should finish counting before it
        // asks for another frame.
        const Image& frame = Engine::Get().FindSystem<RenderSystem>()->capturedFrame();
        std::string error;
        EXPECT_TRUE(frame.WritePng(ArtefactPath(artefact), error)) << error;
        return frame;
    }
    // How many pixels inside the widget differ clearly from `colour`.
    static int PixelsUnlike(const Image& frame, const SceneObject& widget, glm::vec3 colour) {
        const Rect r = InterfaceRect::Of(const_cast<SceneObject&>(widget)).screenRect();
        int unlike = 0;
        // Screen rectangles count y from the bottom and picture rows from the top, so row 0 of the
        // screen is row 959 of the picture. The limit of 60 is a distance between colours: from
        // (61, 69, 92), (100, 110, 140) lies about 74 away and counts, (81, 89, 112) about 35 and
        // does not.
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                if (glm::length(glm::vec3(frame.At(x, frame.height() - 1 - y)) - colour) > 60.0f) ++unlike;
        return unlike;
    }

    inline static std::string error_;
    inline static std::unique_ptr<RenderDevice> device_;
};

TEST_F(ShopPicture, BothTabsShowTheCarsPicturesAndTheCarOnTheStand) {
    UIManager& ui = *GameManager::inst->_uiManager;
    ui.ShowShop();
    Shop::inst->ShowShop();
    const Image& locked = Frame("shop_locked_tab.png");
    // The first card shows the green classic's picture, not an empty card.
    const CarCard& first = *Shop::inst->carCards.front();
    EXPECT_GT(PixelsUnlike(locked, first.car->sceneObject(), {61, 69, 92}), 500) << "a picture on the card";
    // The car itself stands in the view above the panel.
    int green = 0;
    // These rows are already counted from the top of the picture, so no flip is needed.
    for (int y = 200; y < 450; ++y)
        for (int x = 100; x < 440; ++x) {
            const glm::u8vec4 p = locked.At(x, y);
            green += p.g > p.r + 25 && p.g > p.b + 15 ? 1 : 0;
        }
    EXPECT_GT(green, 5000) << "the green classic on the stand";

    Shop::inst->ShowGarage();
    const Image& owned = Frame("shop_owned_tab.png");
    // Fetched anew, since this tab shows other cards than the one before.
    const CarCard& sport = *Shop::inst->carCards.front();
    int red = 0;
    const Rect r = sport.car->interfaceRect().screenRect();
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
            const glm::u8vec4 p = owned.At(x, owned.height() - 1 - y);
            red += p.r > 150 && p.g < 60 && p.b < 60 ? 1 : 0;
        }
    EXPECT_GT(red, 500) << "the red sport_1 on its card";
}

TEST_F(ShopPicture, NewCarScreenShowsTheOfferedCarsPicture) {
    // No entry of the shop's table is a reward car, so one is added to show the screen.
    Shop::inst->shopItems.emplace_back("offroad_1", Money::MoneyType::VideoReward, 1, 0, false);
    UIManager& ui = *GameManager::inst->_uiManager;
    ui.ShowNewCar();
    ASSERT_TRUE(ui.newCarAvailable->activeSelf());
    const Image& frame = Frame("new_car_screen.png");
    int orange = 0;
    const Rect r = ui.carAvailiableImage->interfaceRect().screenRect();
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
            const glm::u8vec4 p = frame.At(x, frame.height() - 1 - y);
            // Green between 60 and 150 parts orange from red below it and yellow above it: (230,
            // 110, 30) counts.
            orange += p.r > 150 && p.g > 60 && p.g < 150 && p.b < 60 ? 1 : 0;
        }
    EXPECT_GT(orange, 1000) << "the orange off-roader";
}

}  // namespace
