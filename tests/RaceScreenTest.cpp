/*
 * Builds the race screen in a small test scene and checks its wiring, its pictures, its touch
 * handling and the fit of its texts. LoadRace loads the scene and opens the start screen; tests
 * then read the widgets directly or send taps through a scripted input, running frames so that the
 * screen can react. Each test keeps its preferences in a temporary folder of its own. The last
 * fixture also draws the screen off-screen and counts pixels, and is skipped where no render
 * device can be made.
 */
#include "economy/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "ui/ButtonImageSwapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "scenes/RaceScreenBuilder.h"
#include "scenes/RaceScreenLayout.h"
#include "support/EngineTest.h"
#include "support/ScreenWidget.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Layout = RaceScreenLayout;

// Takes the race screen from the scene's container, as the race controller does.
class ScreenUser final : public Behaviour<ScreenUser> {
public:
    // The screen handed to Construct, kept so a test can compare it with the one found in the
    // scene.
    Ref<UIManager> given;
    void Construct(UIManager* manager) { given = manager; }
};

constexpr int kLevel = 3;

// Gives each test a fresh data folder and a scene holding the save manager, a ScreenUser and the
// built race screen. Registering the scene only stores how to make it; nothing is built until
// LoadRace, so a test can still change the window size first.
class RaceScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = testing::TempDir() + "racer-screen-XXXXXX";
        // mkdtemp makes the folder and writes its real name over the XXXXXX in place, so folder_
        // holds a usable path only after this call.
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        ASSERT_TRUE(Application::SetDataFolder(folder_));
        Preferences::Open(folder_ + "/prefs.json");
        Engine::Get().RegisterScene(kLevel, "Level3", [](Scene& scene) {
            scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
            scene.CreateSceneObject("Race")->AddComponent<ScreenUser>();
            RaceScreenBuilder::Build(scene);
        });
    }
    void TearDown() override {
        // The engine goes down first, while the preferences are open and the folder exists; the
        // folder is removed last, once the preferences are closed.
        EngineTest::TearDown();
        // The window size is static and RaceScreenSizes changes it, so it is put back for the next
        // test.
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
        Preferences::Close();
        Application::ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    UIManager& LoadRace() {
        Engine::Get().LoadSceneNow(kLevel);
        // A frame runs after the load before the screen is used, and another after ShowStart, so
        // tests begin on a settled start screen.
        RunFrames(1);
        UIManager* ui = FindComponent<UIManager>();
        EXPECT_NE(ui, nullptr);
        ui->ShowStart();
        RunFrames(1);
        return *ui;
    }
    // A finger down on the button's centre for a frame, once the button takes presses.
    static void Tap(ScriptedInput& script, const SceneObject& button) {
        while (button.GetComponent<UI::Button>()->guarded()) RunFrames(1);
        // The press needs a frame of its own before the release, or the screen would never see the
        // finger down. The two frames after the release give the click time to take effect.
        script.TouchDown(0, CentreOf(button));
        RunFrames(1);
        script.TouchUp(0);
        RunFrames(2);
    }
    static Vector2 CentreOf(const SceneObject& object) {
        return object.GetComponent<InterfaceRect>()->screenRect().center();
    }
    // Names of the objects that would catch a touch at the point, in the order of the raycast; the
    // tests read the first as the one that gets the touch. An empty list means the touch goes
    // through to the race.
    static std::vector<std::string> NamesUnder(Vector2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::current()->RaycastAll(point)) names.push_back(r.sceneObject->name);
        return names;
    }

    std::string folder_;
};

TEST_F(RaceScreenTest, InstallerMakesOneScreenAndHandsItToEveryConstruct) {
    UIManager& ui = LoadRace();
    EXPECT_EQ(FindComponents<UIManager>().size(), 1u) << "the template never runs";
    // The instance given to Construct must be the very one in the scene, not a second screen or
    // the template.
    EXPECT_EQ(FindComponent<ScreenUser>()->given.get(), &ui);
    EXPECT_EQ(ui.canvas.get(), SceneObject::Find("Canvas")->GetComponent<Canvas>());
    EXPECT_NE(ui.saveManager.get(), nullptr);
    EXPECT_NE(EventSystem::current(), nullptr);
}

TEST_F(RaceScreenTest, EveryWidgetFieldIsSet) {
    const UIManager& ui = LoadRace();
    // Each entry pairs a field's name with whether it is set, so a failure names the missing
    // widget and the loop goes on to report the others too. A field added to UIManager needs a
    // line here to be covered.
    const std::pair<const char*, bool> widgets[] = {
        {"moreMoneyText", bool(ui.moreMoneyText)},
        {"coinsAmount", bool(ui.coinsAmount)},
        {"replayButton", bool(ui.replayButton)},
        {"rewardedAdPanel", bool(ui.rewardedAdPanel)},
        {"settings", bool(ui.settings)},
        {"gameplayStuff", bool(ui.gameplayStuff)},
        {"garageButton", bool(ui.garageButton)},
        {"levelDone", bool(ui.levelDone)},
        {"levelFailed", bool(ui.levelFailed)},
        {"newCarAvailable", bool(ui.newCarAvailable)},
        {"placeToFinish", bool(ui.placeToFinish)},
        {"skipMenu", bool(ui.skipMenu)},
        {"ProgressBarHandler", bool(ui.ProgressBarHandler)},
        {"speedometer", bool(ui.speedometer)},
        {"nitroboosterButton", bool(ui.nitroboosterButton)},
        {"invisibilityButton", bool(ui.invisibilityButton)},
        {"playGame", bool(ui.playGame)},
        {"garagePanelButton", bool(ui.garagePanelButton)},
        {"settingsButton", bool(ui.settingsButton)},
        {"skipButton", bool(ui.skipButton)},
        {"levelCountText", bool(ui.levelCountText)},
        {"coinsOnLevelCount", bool(ui.coinsOnLevelCount)},
        {"positionsText", bool(ui.positionsText)},
        {"rocketButton", bool(ui.rocketButton)},
        {"backButtonViecles", bool(ui.backButtonViecles)},
        {"GetMoreMoneyButton", bool(ui.GetMoreMoneyButton)},
        {"tutorial", bool(ui.tutorial)},
        {"placeCountText", bool(ui.placeCountText)},
        {"tropheyPlaceholder", bool(ui.tropheyPlaceholder)},
        {"controlCarButtons", bool(ui.controlCarButtons)},
        {"position", bool(ui.position)},
        {"manyCoinsText", bool(ui.manyCoinsText)},
        {"lessCoinsText", bool(ui.lessCoinsText)},
        {"carAvailiableImage", bool(ui.carAvailiableImage)},
        {"moneyText", bool(ui.moneyText)},
        {"moneyImage", bool(ui.moneyImage)},
    };
    for (const auto& [name, set] : widgets) EXPECT_TRUE(set) << name;
    EXPECT_EQ(ui.hearts.size(), 3u);
    for (const Ref<UI::Image>& heart : ui.hearts) EXPECT_TRUE(heart);
}

TEST_F(RaceScreenTest, PanelsTheLaterStepsFillHaveTheirParts) {
    UIManager& ui = LoadRace();
    // One trophy for each of the places first to fifth, indexed from 0.
    ASSERT_GE(ui.trophies.size(), 5u);
    EXPECT_FALSE(ui.trophies[0] == ui.trophies[1]);
    ASSERT_GE(ui.rewardedAdPanel->transform().childCount(), 5u);
    // The fifth child holds the picture of the offered car, which the race-outcome tests read by
    // the same index.
    EXPECT_NE(ui.rewardedAdPanel->transform().GetChild(4).sceneObject().GetComponent<UI::Image>(), nullptr);
    for (UI::Button* button : {ui.nitroboosterButton.get(), ui.rocketButton.get(), ui.invisibilityButton.get()}) {
        ASSERT_GE(button->transform().childCount(), 2u) << button->name();
        // The stock badge is the button's first child and the picture its second. The search
        // passes true to take in inactive objects, since the badge may be hidden on the start
        // screen.
        EXPECT_NE(button->transform().GetChild(0).sceneObject().GetComponentInChildren<UI::Text>(true), nullptr)
            << button->name() << ": the stock badge shows a count";
        EXPECT_NE(button->transform().GetChild(1).sceneObject().GetComponent<UI::Image>(), nullptr) << button->name();
    }
    EXPECT_EQ(ui.moneyImage->name, "Dollar");
    // The dollar picture is a template, kept to be copied and not shown itself.
    EXPECT_TRUE(ui.moneyImage->isTemplate());
}

// The average colour of a picture's opaque pixels.
glm::vec3 AverageInk(const Sprite& picture) {
    const Image& pixels = picture.texture()->image();
    glm::vec3 sum{0.0f};
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (const glm::u8vec4 p = pixels.At(x, y); p.a > 200) {
                sum += glm::vec3(p.r, p.g, p.b) / 255.0f;
                ++count;
            }
    // A picture without opaque pixels gives black instead of a division by zero.
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

TEST_F(RaceScreenTest, PlacesOffThePodiumAndTheTwoCoinCountsLookApart) {
    const UIManager& ui = LoadRace();
    const glm::vec3 silver = AverageInk(ui.trophies[1]);
    // Indexes 3 and 4 are the fourth and fifth places, the first two off the podium.
    for (size_t place : {3u, 4u}) {
        const glm::vec3 ink = AverageInk(ui.trophies[place]);
        // The spread between the strongest and weakest channel: 0 for any pure grey, and 0.5 for a
        // colour such as (0.8, 0.5, 0.3), which passes the 0.3 asked for.
        const float chroma = std::max({ink.r, ink.g, ink.b}) - std::min({ink.r, ink.g, ink.b});
        EXPECT_GT(chroma, 0.3f) << "place " << place + 1 << " is a colour, not a grey metal";
        EXPECT_GT(glm::length(ink - silver), 0.35f) << "place " << place + 1 << " is far from silver";
    }
    const Sprite wallet = Named<UI::Image>(ui, Layout::kWalletCoin)->sprite;
    const Sprite level = Named<UI::Image>(ui, Layout::kCoinsOnLevelCoin)->sprite;
    // The two coins must be different sprites and yet close in average colour, so this pair of
    // checks bounds the difference from both sides.
    EXPECT_FALSE(wallet == level) << "the wallet and this level's coins";
    EXPECT_LT(glm::length(AverageInk(wallet) - AverageInk(level)), 0.3f) << "both still read as coins";
}

TEST_F(RaceScreenTest, OnlyButtonsAndPanelsCatchTouches) {
    UIManager& ui = LoadRace();
    // These widgets lie where a player touches to start, so none of them, nor anything above or
    // below them, may catch the touch.
    for (SceneObject* open : {Named(ui, Layout::kTapToPlay), &ui.tutorial->sceneObject(), Named(ui, Layout::kPointer),
                              ui.gameplayStuff.get()})
        EXPECT_TRUE(NamesUnder(CentreOf(*open)).empty()) << open->name << ": a touch there starts the race";
    EXPECT_EQ(NamesUnder(CentreOf(ui.settingsButton->sceneObject())).front(), "SettingsButton");
    ui.ShowSettings();
    // The panel itself has to come first here, which shows that its bare background stops the
    // touch as well as its buttons do.
    EXPECT_EQ(NamesUnder({270, 900}).front(), "Settings") << "an open panel keeps touches off the race";
}

// The settings panel's two-state switch turns the best run's ghost off and on again; the choice
// is kept in the preferences and shown when the panel opens.
TEST_F(RaceScreenTest, TheGhostSwitchTurnsTheGhostOffAndOnAndTheChoiceIsKept) {
    UIManager& ui = LoadRace();
    // Replaces the input source for this test, so the taps below are the only touches the screen
    // gets.
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    auto tap = [&](const SceneObject& button) { Tap(script, button); };
    tap(ui.settingsButton->sceneObject());
    SceneObject* found = Named(ui, Layout::Settings::kGhost);
    ASSERT_TRUE(found);
    SceneObject& ghostSwitch = *found;
    const auto* picture = ghostSwitch.GetComponent<UI::Image>();
    const auto* swapper = ghostSwitch.GetComponent<ButtonImageSwapper>();
    EXPECT_TRUE(picture->sprite == swapper->on) << "shown until turned off";
    EXPECT_EQ(ghostSwitch.GetComponentInChildren<UI::Text>()->text, "GHOST ON");
    tap(ghostSwitch);
    EXPECT_EQ(ghostSwitch.GetComponentInChildren<UI::Text>()->text, "GHOST OFF");
    // The default of -1 tells a stored 0 from a choice that was never written.
    EXPECT_EQ(Preferences::GetInt("Ghost", -1), 0);
    EXPECT_TRUE(picture->sprite == swapper->off);
    // Closing and opening again makes the panel show its state afresh, so the picture must match
    // the stored choice and not merely the last tap.
    tap(*Named(ui, Layout::Settings::kClose));
    tap(ui.settingsButton->sceneObject());
    EXPECT_TRUE(picture->sprite == swapper->off) << "the panel opens on the kept choice";
    tap(ghostSwitch);
    EXPECT_EQ(Preferences::GetInt("Ghost", -1), 1);
    EXPECT_TRUE(picture->sprite == swapper->on);
}

TEST_F(RaceScreenTest, ButtonsReachTheScreen) {
    UIManager& ui = LoadRace();
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    auto tap = [&](const SceneObject& button) { Tap(script, button); };
    tap(ui.settingsButton->sceneObject());
    EXPECT_TRUE(ui.settings->activeSelf());
    tap(*Named(ui, Layout::Settings::kClose));
    EXPECT_FALSE(ui.settings->activeSelf());
    tap(ui.garagePanelButton->sceneObject());
    EXPECT_FALSE(ui.playGame->activeSelf());
    tap(ui.backButtonViecles->sceneObject());
    EXPECT_TRUE(ui.playGame->activeSelf()) << "back from the car shop to the start screen";

    // The skip button belongs to the running race, so the screen leaves the start view before it
    // is tapped.
    ui.ShowGameplay(false, false);
    tap(ui.skipButton->sceneObject());
    EXPECT_TRUE(ui.skipMenu->activeSelf());
    tap(*Named(ui, Layout::SkipMenu::kNo));
    EXPECT_FALSE(ui.skipMenu->activeSelf());
}

// The longest texts a race shows must stay inside their boxes, in every label, on the
// phone-sized window and on a full-resolution screen.
class RaceScreenSizes : public RaceScreenTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RaceScreenSizes, NoTextOverflowsItsBox) {
    ASSERT_NE(FontLibrary::Get(false), nullptr);
    // Set before the race is loaded, so that the screen is laid out for this size from the start.
    Screen::width = GetParam().first;
    Screen::height = GetParam().second;
    UIManager& ui = LoadRace();
    // Sets the longest values for the labels that change during a race; the others are measured
    // with the text they were built with.
    ui.levelCountText->text = "LEVEL 9999";
    ui.position->text = "POS 10/10";
    ui.coinsAmount->text = ui.coinsOnLevelCount->text = ui.moneyText->text = "99999";
    ui.moreMoneyText->text = ui.manyCoinsText->text = ui.lessCoinsText->text = "+99999";
    ui.placeCountText->text = "10";
    // Passing true takes in labels on closed panels, so their texts are checked without opening
    // each panel.
    for (UI::Text* label : ui.sceneObject().GetComponentsInChildren<UI::Text>(true)) {
        const Rect box = label->interfaceRect().screenRect();
        // Pixels per layout unit: a box 50 units high that covers 100 pixels gives 2, so a font of
        // size 40 is measured at 80. Text and box are then compared in the same unit.
        const float scale = box.height / label->interfaceRect().rect().height;
        const glm::vec2 size = FontLibrary::Get(label->bold)
                                   ->MeasureText(label->text, static_cast<float>(label->ResolvedFontSize()) * scale);
        // Half a pixel of slack absorbs rounding in the measured size.
        EXPECT_LE(size.x, box.width + 0.5f) << label->name() << " \"" << label->text << "\"";
        EXPECT_LE(size.y, box.height + 0.5f) << label->name() << " \"" << label->text << "\"";
    }
}

// Both sizes have the same 9:16 shape, the second at twice the scale of the first.
INSTANTIATE_TEST_SUITE_P(PhoneAndFullSize, RaceScreenSizes,
                         testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

// The start screen drawn off-screen in the phone-sized window.
class RaceScreenPicture : public RaceScreenTest {
protected:
    // One device serves the whole suite. When it cannot be made, device_ stays null and error_
    // keeps the reason for the skip message.
    static void SetUpTestSuite() {
        device_ = RenderDevice::Create({.mode = RenderMode::Offscreen, .width = 540, .height = 960}, error_);
    }
    // Frees the device at the end of the suite instead of leaving it to the destruction of statics
    // at exit.
    static void TearDownTestSuite() { device_.reset(); }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the scene is not prepared and the test body does not
        // run.
        if (!device_) GTEST_SKIP() << "no off-screen OpenGL here: " << error_;
        RaceScreenTest::SetUp();
        auto system = std::make_unique<RenderSystem>(*device_);
        // Capturing has to be on before the frames run, as the test reads the last captured frame
        // afterwards.
        system->SetCaptureFrames(true);
        Engine::Get().AddSystem(std::move(system));
    }

    inline static std::string error_;
    inline static std::unique_ptr<RenderDevice> device_;
};

TEST_F(RaceScreenPicture, StartScreenShowsThePromptAndTheLevel) {
    UIManager& ui = LoadRace();
    RunFrames(2);
    const Image& frame = Engine::Get().FindSystem<RenderSystem>()->capturedFrame();
    // An assertion, not an expectation: the pixel reads below make sense only on a frame of the
    // size asked for.
    ASSERT_EQ(frame.width(), 540);
    auto whitePixelsIn = [&](const SceneObject& widget) {
        const Rect r = widget.GetComponent<InterfaceRect>()->screenRect();
        int white = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                // Screen rectangles count y from the opposite end to the frame's rows, so y is
                // flipped: in a frame 960 high, y = 0 reads row 959.
                const glm::u8vec4 p = frame.At(x, frame.height() - 1 - y);
                // A pixel counts as white only when all three channels are above 200, which leaves
                // coloured pixels and the dark edges of letters out.
                white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        return white;
    };
    // The limits are far below what the drawn text should cover; they tell text from an empty box
    // without depending on the exact shapes of the letters.
    EXPECT_GT(whitePixelsIn(*Named(ui, Layout::kTapToPlay)), 200);
    EXPECT_GT(whitePixelsIn(ui.levelCountText->sceneObject()), 100);
    EXPECT_EQ(whitePixelsIn(ui.position->sceneObject()), 0) << "the position box waits for the race";
}

}  // namespace
