#include "garage/GarageController.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "support/Artefacts.h"
#include "support/GarageFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The garage as a player sees it, at both phone sizes, kept among the test artefacts as
// garage_<state>_<size>.png for a look.
class GarageScreenshots : public ::testing::Test, public GarageFixture {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        OpenDataFolder();
    }
    void TearDown() override {
        Engine::Get().Reset();
        CloseDataFolder();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
    }

    // Shares of the picture's pixels in a box given in shares of its size from the top left.
    template <class Ink>
    static float Inked(const Image& shot, float x0, float y0, float x1, float y1, Ink ink) {
        const int left = static_cast<int>(x0 * static_cast<float>(shot.width()));
        const int right = static_cast<int>(x1 * static_cast<float>(shot.width()));
        const int top = static_cast<int>(y0 * static_cast<float>(shot.height()));
        const int bottom = static_cast<int>(y1 * static_cast<float>(shot.height()));
        int inked = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) inked += ink(shot.At(x, y)) ? 1 : 0;
        return static_cast<float>(inked) / static_cast<float>(std::max(1, (right - left) * (bottom - top)));
    }
};

bool Green(glm::u8vec4 p) { return p.g > 140 && p.r < 110 && p.b < 120; }
bool White(glm::u8vec4 p) { return p.r > 210 && p.g > 210 && p.b > 210; }
bool Saturated(glm::u8vec4 p) {
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    return high > 180 && low < 60;
}
bool BarFill(glm::u8vec4 p) { return p.g > 170 && p.b < 110 && p.g > p.r + 60; }
bool Orange(glm::u8vec4 p) { return p.r > 200 && p.g > 100 && p.g < 180 && p.b < 60; }

TEST_F(GarageScreenshots, EachStateOfTheGarageIsLegibleAtBothSizes) {
    struct State {
        const char* name;
        int32_t money;
        std::function<void(GarageController&)> enter;
        // Where, in shares of the picture from its top left, this state shows its own ink.
        float x0, y0, x1, y1;
        bool (*ink)(glm::u8vec4);
        float atLeast;
    };
    const State states[] = {
        // The race button, bottom right above the advert banner's strip.
        {"owned_car", 1500, [](GarageController&) {}, 0.55f, 0.84f, 0.9f, 0.89f, Green, 0.5f},
        {"car_for_sale", 1500, [](GarageController& g) { g.GetNextCar(); }, 0.3f, 0.69f, 0.7f, 0.74f, Green, 0.4f},
        // The hue strip on the right of the picker.
        {"paint_panel", 1500, [](GarageController& g) { g.ShowColorsPicker(); }, 0.71f, 0.54f, 0.77f, 0.72f,
         Saturated, 0.6f},
        // The engine bar half filled.
        {"upgrade_panel", 1500,
         [](GarageController& g) {
             for (int i = 0; i < 5; ++i) g.IncreaseTorque();
             g.IncreaseTopSpeed();
         },
         0.36f, 0.625f, 0.48f, 0.64f, BarFill, 0.6f},
        // The dimmed screen with the message and the orange button to earn money.
        {"no_money_panel", 0, [](GarageController& g) { g.IncreaseTorque(); }, 0.3f, 0.51f, 0.7f, 0.56f, Orange,
         0.4f},
        // The settings panel's green rate-us button near its top.
        {"settings_panel", 1500, [](GarageController& g) { g.ShowSettings(); }, 0.3f, 0.25f, 0.7f, 0.28f, Green, 0.5f},
    };
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}}) {
        std::string error;
        auto device = RenderDevice::Create(
            {.mode = RenderMode::Offscreen, .width = size.width, .height = size.height}, error);
        if (!device) GTEST_SKIP() << "no off-screen OpenGL here: " << error;
        for (const State& state : states) {
            const std::string picture = std::string("garage_") + state.name + "_" + std::to_string(size.width) +
                                        "x" + std::to_string(size.height) + ".png";
            SCOPED_TRACE(picture);
            Engine::Get().Reset();
            Screen::width = device->width();
            Screen::height = device->height();
            auto system = std::make_unique<RenderSystem>(*device);
            system->SetCaptureFrames(true);
            system->SetDrawEveryFrame(false);
            RenderSystem& renderSystem = *system;
            Engine::Get().AddSystem(std::move(system));
            RegisterGarage();
            GarageController& garage = Open(FreshSave(state.money, 5));
            state.enter(garage);
            // Past the money's count to its new amount.
            for (int i = 0; i < 45; ++i) Engine::Get().Frame(1.0f / 60.0f);
            renderSystem.DrawFrame();
            const Image& shot = renderSystem.capturedFrame();
            ASSERT_EQ(shot.width(), size.width);
            ASSERT_EQ(shot.height(), size.height);
            ASSERT_TRUE(shot.WritePng(ArtefactPath(picture), error)) << error;
            EXPECT_GE(Inked(shot, state.x0, state.y0, state.x1, state.y1, state.ink), state.atLeast);
            EXPECT_GT(Inked(shot, 0.0f, 0.0f, 1.0f, 1.0f, White), 0.003f) << "words on the screen";
        }
        Engine::Get().Reset();
    }
}

}  // namespace
