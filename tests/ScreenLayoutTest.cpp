#include "garage/GarageController.h"
#include "garage/Shop.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/core/Find.h"
#include "platform/input/Screen.h"
#include "platform/core/Engine.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "race/Finish.h"
#include "scenes/RaceScreenLayout.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/UiPictureShapes.h"
#include "scenes/UiPictures.h"
#include "support/Artefacts.h"
#include "support/EngineTest.h"
#include "support/GarageFixture.h"
#include "support/MiniRace.h"
#include "support/ScreenWidget.h"
#include "ui/DragScroller.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct WindowSize {
    int width;
    int height;
};

std::string Name(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

bool Within(const SceneObject& object, const SceneObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->sceneObject() == &ancestor) return true;
    return false;
}

// A row dragged sideways runs off its strip's ends by design; its strip is what must fit.
bool InScrollingRow(const SceneObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->sceneObject().GetComponent<DragScroller>()) return true;
    return false;
}

// Shown, pressable, and the first thing a finger at its centre meets.
bool Live(const UI::Button& button) {
    const SceneObject& object = button.sceneObject();
    if (!object.activeInHierarchy() || !button.IsInteractable() || !EventSystem::current()) return false;
    const std::vector<RaycastResult> hits =
        EventSystem::current()->RaycastAll(object.GetComponent<InterfaceRect>()->screenRect().center());
    return !hits.empty() && hits.front().sceneObject && Within(*hits.front().sceneObject, object);
}

std::string Describe(const SceneObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t && t->parent(); t = t->parent())
        path = t->sceneObject().name + "/" + path;
    return path;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 1.0f && h > 1.0f;
}

// Where a label's letters land: its lines' block, placed in its box as the font draws it, and
// cut by the box like the letters are.
Rect Letters(const UI::Text& label) {
    const InterfaceRect& rect = label.interfaceRect();
    const Rect box = rect.screenRect();
    const Font* font = FontLibrary::Get(label.bold);
    if (!font || rect.rect().height <= 0.0f) return box;
    const float scale = box.height / rect.rect().height;
    const glm::vec2 block = font->MeasureText(label.text, static_cast<float>(label.ResolvedFontSize()) * scale);
    const float x = box.x + (box.width - block.x) * HorizontalFraction(label.alignment);
    const float y = box.y + (box.height - block.y) * (1.0f - VerticalFractionFromTop(label.alignment));
    const float rim = label.outlineWidth * scale;
    const float left = std::max(box.xMin(), x - rim), right = std::min(box.xMax(), x + block.x + rim);
    const float bottom = std::max(box.yMin(), y - rim), top = std::min(box.yMax(), y + block.y + rim);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Every graphic on the screen, back to front, with what its canvas groups leave of it.
std::vector<GraphicEntry> DrawingOrder() {
    std::vector<GraphicEntry> order;
    if (const CanvasSystem* canvases = Engine::Get().FindSystem<CanvasSystem>())
        for (const Canvas* canvas : canvases->canvases())
            for (const GraphicEntry& entry : CanvasSystem::Collect(*canvas)) order.push_back(entry);
    return order;
}

// The rounded box drawn behind a button (a panel, or a dialog's plate), if the button sits on one.
const UI::Image* PanelBehind(const SceneObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (const auto* image = t->sceneObject().GetComponent<UI::Image>();
            image && image->sprite && !t->sceneObject().GetComponent<UI::Button>() &&
            (image->sprite.name() == "panel" || image->sprite.name() == "button"))
            return image;
    return nullptr;
}

// A corner of the button where its panel's picture is clear: it hangs over the panel's rounded edge.
// The button's own corners are round too, so each is looked at where its curve is.
bool HangsOverItsPanel(const UI::Button& button) {
    const UI::Image* panel = PanelBehind(button.sceneObject());
    if (!panel) return false;
    const Rect box = panel->interfaceRect().screenRect();
    const Rect r = button.sceneObject().GetComponent<InterfaceRect>()->screenRect();
    const Image& pixels = panel->sprite.texture()->image();
    const float inset = 1.0f + r.height * UiPictureShapes::Button::kCorner * (1.0f - std::sqrt(0.5f));
    for (const float x : {r.xMin() + inset, r.xMax() - inset})
        for (const float y : {r.yMin() + inset, r.yMax() - inset}) {
            const int px = static_cast<int>((x - box.xMin()) / box.width * static_cast<float>(pixels.width()));
            const int py = static_cast<int>((box.yMax() - y) / box.height * static_cast<float>(pixels.height()));
            if (px < 0 || py < 0 || px >= pixels.width() || py >= pixels.height() || pixels.At(px, py).a < 128)
                return true;
        }
    return false;
}

// What a player would call broken on this screen: two live buttons on top of each other, words
// drawn across a live button they do not belong to, a word or a button the screen's edge cuts,
// or a button hanging over the edge of the panel it sits on.
std::vector<std::string> LayoutFaults(WindowSize size) {
    std::vector<std::string> faults;
    const Rect screen{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    const auto cut = [&screen](const Rect& r) {
        constexpr float kSlack = 1.0f;
        return r.xMin() < screen.xMin() - kSlack || r.yMin() < screen.yMin() - kSlack ||
               r.xMax() > screen.xMax() + kSlack || r.yMax() > screen.yMax() + kSlack;
    };
    std::vector<const UI::Button*> live;
    for (const UI::Button* button : FindComponents<UI::Button>())
        if (Live(*button)) live.push_back(button);
    for (size_t i = 0; i < live.size(); ++i) {
        const Rect a = live[i]->sceneObject().GetComponent<InterfaceRect>()->screenRect();
        if (!InScrollingRow(live[i]->sceneObject()) && cut(a))
            faults.push_back(Describe(live[i]->sceneObject()) + " is cut by the screen's edge");
        if (!InScrollingRow(live[i]->sceneObject()) && HangsOverItsPanel(*live[i]))
            faults.push_back(Describe(live[i]->sceneObject()) + " hangs over the edge of its panel");
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Rect b = live[j]->sceneObject().GetComponent<InterfaceRect>()->screenRect();
            if (Overlap(a, b))
                faults.push_back(Describe(live[i]->sceneObject()) + " overlaps " + Describe(live[j]->sceneObject()));
        }
    }
    for (const UI::Text* label : FindComponents<UI::Text>()) {
        if (label->text.empty() || label->color.a <= 0.0f || InScrollingRow(label->sceneObject())) continue;
        if (cut(label->interfaceRect().screenRect()))
            faults.push_back("\"" + label->text + "\" (" + Describe(label->sceneObject()) + ") is cut by the screen's edge");
    }
    // Words drawn after a live button, across it, that are not its own: a player reads them as
    // the button's, or cannot read the button at all.
    const std::vector<GraphicEntry> order = DrawingOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const auto* label = dynamic_cast<const UI::Text*>(order[i].graphic);
        if (!label || label->text.empty() || order[i].alpha * label->color.a <= 0.0f) continue;
        const Rect letters = Letters(*label);
        for (size_t j = 0; j < i; ++j)
            for (const UI::Button* button : live) {
                const SceneObject& object = button->sceneObject();
                if (&order[j].graphic->sceneObject() != &object || Within(label->sceneObject(), object)) continue;
                if (Overlap(letters, object.GetComponent<InterfaceRect>()->screenRect()))
                    faults.push_back("\"" + label->text + "\" (" + Describe(label->sceneObject()) +
                                     ") is drawn over the button " + Describe(object));
            }
    }
    return faults;
}

// One screen state: how to reach it from the one before, and how long it settles (fades,
// slides) before it is checked and pictured.
struct State {
    const char* name;
    std::function<void()> enter;
    int settleFrames = 2;
};

// Every state of the race screen and the garage, walked at one window size: each is checked
// and kept as layout_<state>_<size>.png among the test pictures.
class ScreenLayout : public MiniRace, public GarageFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        MiniRace::SetUp();
        std::string error;
        device_ = RenderDevice::Create(
            {.mode = RenderMode::Offscreen, .width = GetParam().width, .height = GetParam().height}, error);
        if (!device_) GTEST_SKIP() << "no off-screen OpenGL here: " << error;
        Screen::width = GetParam().width;
        Screen::height = GetParam().height;
        StartDrawing();
    }
    void TearDown() override {
        Engine::Get().Reset();
        device_.reset();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
        MiniRace::TearDown();
    }
    void StartDrawing() {
        auto system = std::make_unique<RenderSystem>(*device_);
        system->SetCaptureFrames(true);
        system->SetDrawEveryFrame(false);
        renderSystem_ = system.get();
        Engine::Get().AddSystem(std::move(system));
    }

    void Walk(const std::vector<State>& states) {
        for (const State& state : states) {
            const std::string picture = std::string("layout_") + state.name + "_" + Name(GetParam()) + ".png";
            SCOPED_TRACE(picture);
            state.enter();
            RunFrames(state.settleFrames);
            for (const std::string& fault : LayoutFaults(GetParam())) ADD_FAILURE() << fault;
            renderSystem_->DrawFrame();
            std::string error;
            EXPECT_TRUE(renderSystem_->capturedFrame().WritePng(ArtefactPath(picture), error)) << error;
        }
    }

    std::unique_ptr<RenderDevice> device_;
    RenderSystem* renderSystem_ = nullptr;
};

// The fader on the place screen's buttons and the slide on the level-done screen take this long.
constexpr int kFadeInFrames = 170;

TEST_P(ScreenLayout, EveryRaceScreenStateFits) {
    WriteSave(3, 0);
    GameManager& game = LoadRace(1);
    UIManager& ui = *game._uiManager;
    SceneObject::Create("Finish")->AddComponent<Finish>();
    const auto click = [](const Ref<UI::Button>& button) { button->onClick.Invoke(); };
    const auto countdownOver = [&ui] {
        const SceneObject* element = Named(ui, RaceScreenLayout::kCountdown);
        return !element || !element->activeInHierarchy();
    };
    Walk({
        {"start", [] {}},
        {"countdown", [] {}, 90},
        {"shop_locked_tab", [&] { click(ui.garagePanelButton); }},
        {"shop_owned_tab", [&] { click(Shop::inst->garage); }},
        {"settings",
         [&] {
             click(ui.backButtonViecles);
             ui.ShowSettings();
         }},
        {"hud",
         [&] {
             ui.HideSettings();
             while (!countdownOver()) RunFrames(10);
             ui.ShowGameplay(true, false);
             ui.ShowHearts(true);
         }},
        {"heart_lost", [&] { ui.UpdateHearts(2); }, 8},
        {"skip_menu", [&] { ui.ShowSkipMenu(); }},
        {"place_fifth",
         [&] {
             ui.CloseSkipMenu();
             Finish::instance->finishCount = 4;
             Finish::OnDetectEventPlayer.Invoke();
         },
         kFadeInFrames},
        {"unique_car_offer", [&] { ui.ShowUniqueCaPanel(UiPictures::CarSide("unique", Color::red)); }},
        {"level_done",
         [&] {
             ui.CloseRewardedAdPanel();
             ui.ShowLevelDone();
         },
         kFadeInFrames},
        {"new_car", [&] { ui.OfferNewCar({"van_1"}); }},
        // A won race is never lost: LEVEL FAILED comes up over the race, not over the place screen
        // the walk has left behind.
        {"level_failed",
         [&] {
             ui.placeToFinish->SetActive(false);
             ui.ShowLevelFailed();
         }},
        {"interstitial_advert",
         [] { HouseAdPanel::Open(HouseAdPanel::Kind::Interstitial, {"NEW LEVELS", "RACE ON", {}}, AdWatch::Person, {}, {}); },
         150},
        {"rewarded_advert",
         [] {
             FindComponent<HouseAdPanel>()->Close();
             HouseAdPanel::Open(HouseAdPanel::Kind::Rewarded, {"CARS", "+300", {}}, AdWatch::Person, {}, {});
         }},
    });
}

TEST_P(ScreenLayout, EveryGarageStateFits) {
    RegisterGarage();
    struct Panel {
        const char* name;
        int32_t money;
        std::function<void(GarageController&)> enter;
    };
    const Panel panels[] = {
        {"garage_owned_car", 1500, [](GarageController&) {}},
        {"garage_car_for_sale", 1500, [](GarageController& g) { g.GetNextCar(); }},
        {"garage_paint_panel", 1500, [](GarageController& g) { g.ShowColorsPicker(); }},
        {"garage_upgrade_panel", 1500, [](GarageController& g) { g.IncreaseTorque(); }},
        {"garage_no_money_panel", 0, [](GarageController& g) { g.IncreaseTorque(); }},
        {"garage_settings_panel", 1500, [](GarageController& g) { g.ShowSettings(); }},
    };
    std::vector<State> states;
    for (const Panel& panel : panels)
        states.push_back({panel.name, [this, &panel] {
                              panel.enter(Open(FreshSave(panel.money, 5)));
                          }, 45});
    Walk(states);
}

// The two phone sizes and two desktop windows, one of them the 5:4 monitor the nitro button
// once covered SKIP and POS on.
INSTANTIATE_TEST_SUITE_P(PhonesAndDesktops, ScreenLayout,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920}, WindowSize{1280, 1024},
                                           WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) { return Name(size.param); });

// The table the race screen is built from keeps every group on screen at every size.
TEST(RaceScreenLayoutTable, EveryGroupStaysInsideTheReferenceHeightAndWidth) {
    for (const Placement& at : RaceScreenLayout::kAll) {
        const Vector2 corner = at.anchor * Vector2(1080.0f, 1920.0f) + at.offset - at.anchor * at.size;
        EXPECT_GE(corner.x, 0.0f);
        EXPECT_GE(corner.y, 0.0f);
        EXPECT_LE(corner.x + at.size.x, 1080.0f);
        EXPECT_LE(corner.y + at.size.y, 1920.0f);
    }
}

// The rule for words over buttons, on a screen built for it: a label laid across a button it
// does not belong to is a fault; the button's own caption, words the button covers and words
// beside it are not.
class WordsOverButtons : public EngineTest {
protected:
    void TearDown() override {
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
        EngineTest::TearDown();
    }
};

TEST_F(WordsOverButtons, OnlyWordsOfAnotherWidgetDrawnAcrossALiveButtonAreFaults) {
    struct Case {
        const char* name;
        bool caption;
        bool drawnFirst;
        Vector2 offset;
        bool fault;
    };
    const Case cases[] = {
        {"AcrossAnotherButton", false, false, {0.0f, 30.0f}, true},
        {"TheButtonsOwnCaption", true, false, {0.0f, 0.0f}, false},
        {"UnderTheButton", false, true, {0.0f, 30.0f}, false},
        {"BesideTheButton", false, false, {420.0f, 0.0f}, false},
    };
    constexpr Vector2 kMiddle{0.5f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* canvas = SceneObject::Create("Canvas");
        InterfaceRect::Of(*canvas);
        canvas->AddComponent<Canvas>();
        const auto words = [&](SceneObject& parent) {
            ScreenWidgets::Label(parent, "Words", "WORDS", kMiddle, c.offset, {300.0f, 100.0f}, 60);
        };
        if (c.drawnFirst) words(*canvas);
        UI::Button* button =
            ScreenWidgets::MakeButton(*canvas, "Button", kMiddle, Vector2::zero, {300.0f, 120.0f}, ScreenWidgets::kBlue, "");
        if (!c.drawnFirst) words(c.caption ? button->sceneObject() : *canvas);
        RunFrames(1);
        const std::vector<std::string> faults = LayoutFaults({540, 960});
        const bool found = std::any_of(faults.begin(), faults.end(),
                                       [](const std::string& f) { return f.find("is drawn over") != std::string::npos; });
        EXPECT_EQ(found, c.fault);
    }
}

}  // namespace
