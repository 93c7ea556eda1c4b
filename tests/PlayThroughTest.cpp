#include "ads/AdsServiceProvider.h"
#include "economy/Money.h"
#include "economy/SaveFile.h"
#include "garage/GarageController.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "race/StartCounter.h"
#include "scenes/GarageScreenLayout.h"
#include "scenes/HouseAdverts.h"
#include "scenes/RaceScreenLayout.h"
#include "scenes/SceneList.h"
#include "support/Artefacts.h"
#include "support/EngineTest.h"
#include "support/ScreenWidget.h"
#include "support/TempDir.h"
#include "tracking/CarCollition.h"
#include "ui/HeartLossEffect.h"
#include "ui/StorageNotice.h"
#include "ui/UIManager.h"
#include "vehicle/TouchScreenController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Generous bounds: a failed wait says what it waited for instead of hanging.
constexpr int kScreenFrames = 600;
constexpr int kRaceFrames = 60 * 240;
constexpr int kLevelFrames = 60 * 20;
constexpr int kAdvertFrames = 60 * 10;
// The first level that counts hearts.
constexpr int kHeartsLevel = 6;
// The phone the game was made for.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// On the stretches between what the steps are about, one frame in this many is drawn: every
// frame of whole races drawn would take minutes under the sanitizers.
constexpr int kStretchDrawingEvery = 10;

bool Shown(const Ref<SceneObject>& object) { return object && object->activeInHierarchy(); }

// The game from an empty data folder, started at its first scene as the program starts it in an
// off-screen window, and played only through the mouse and the keyboard, as the window's events,
// at the places of the widgets on the screen.
class PlayThrough : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir_ = UniqueTempDir("racer-playthrough");
        std::filesystem::remove_all(dataDir_);
        Application::SetDataFolder(dataDir_.string());
        Preferences::Open((dataDir_ / "prefs.json").string());
        AppConfig config = Application::config();
        config.adNetwork.watch = AdWatch::Person;  // adverts stay up until their close button is clicked
        Application::SetConfig(config);
        std::string error;
        device_ = RenderDevice::Create({.mode = RenderMode::Offscreen, .width = kWindowWidth, .height = kWindowHeight},
                                       error);
        if (!device_) GTEST_SKIP() << "no off-screen OpenGL here: " << error;
        Screen::width = device_->width();
        Screen::height = device_->height();
        auto drawing = std::make_unique<RenderSystem>(*device_);
        drawing_ = drawing.get();
        Engine::Get().AddSystem(std::move(drawing));
        Random::InitState(1);
        RegisterScenes();
        HouseAdverts::Register();
        AdsServiceProvider::Reset();
        Engine::Get().AddStartupHook(AdsServiceProvider::Initialize);
        StorageNotice::Install();
        script_ = &Input::UseSource<ScriptedInput>();
        Engine::Get().LoadSceneNow(SceneIndex::kStartup);
    }
    void TearDown() override {
        AdsServiceProvider::Reset();
        EngineTest::TearDown();
        device_.reset();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
        Preferences::DeleteAll();
        Preferences::Close();
        Application::ResetForTests();
        std::filesystem::remove_all(dataDir_);
    }

    // While one lives, the window is on a stretch between what the steps are about: a race driven
    // to its end, levels skipped through on the way to another.
    class Stretch {
    public:
        explicit Stretch(PlayThrough& test) : test_(test) { test_.onStretch_ = true; }
        ~Stretch() { test_.onStretch_ = false; }
        Stretch(const Stretch&) = delete;
        Stretch& operator=(const Stretch&) = delete;

    private:
        PlayThrough& test_;
    };

    // One frame of the window: drawn, but on a stretch only one in kStretchDrawingEvery.
    void Frame() {
        drawing_->SetDrawEveryFrame(!onStretch_ || ++stretchFrames_ % kStretchDrawingEvery == 0);
        Engine::Get().Frame(kFrameTime);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until `holds` does, at most `frames` of them.
    bool RunUntil(const std::function<bool()>& holds, int frames = kScreenFrames) {
        for (int i = 0; i < frames; ++i) {
            if (holds()) return true;
            Frame();
        }
        return holds();
    }
    // The same while a race runs on, as a stretch.
    bool RaceUntil(const std::function<bool()>& holds) {
        const Stretch race(*this);
        return RunUntil(holds, kRaceFrames);
    }
    // The window's next frame, kept among the test pictures as playthrough_<name>.png.
    void Picture(const std::string& name) {
        drawing_->SetCaptureFrames(true);
        Frame();
        drawing_->SetCaptureFrames(false);
        const Image& frame = drawing_->capturedFrame();
        ASSERT_EQ(frame.width(), kWindowWidth) << name;
        ASSERT_EQ(frame.height(), kWindowHeight) << name;
        bool oneColour = true;
        for (int y = 0; y < frame.height() && oneColour; y += 8)
            for (int x = 0; x < frame.width() && oneColour; x += 8) oneColour = frame.At(x, y) == frame.At(0, 0);
        EXPECT_FALSE(oneColour) << name << ": the window shows nothing";
        std::string error;
        EXPECT_TRUE(frame.WritePng(ArtefactPath("playthrough_" + name + ".png"), error)) << error;
    }

    static GameManager* Game() { return GameManager::inst.get(); }
    static UIManager* Ui() { return Game() ? Game()->_uiManager.get() : nullptr; }
    static int SceneShown() { return SceneManager::GetActiveScene().buildIndex(); }
    static SaveManger::SaveState Save() { return SaveManger::SaveFile::Read(SaveManger::SaveFile::Path()).state; }
    static HouseAdPanel* Advert() { return FindComponent<HouseAdPanel>(); }
    // The garage's widgets sit on its canvas.
    static const SceneObject& GarageScreen() {
        const SceneObject* canvas = SceneObject::Find("Canvas");
        EXPECT_NE(canvas, nullptr) << "no garage screen";
        return *canvas;
    }
    static int Count() {
        const StartCounter* counter = FindComponent<StartCounter>();
        return counter ? counter->count : -1;
    }
    // The race screen before its race has started, as the autoplay's finger finds it.
    static bool OnStartScreen(int level) {
        return SceneShown() == level && Game() && Game()->currentCar && !Game()->gameStarted && Ui() &&
               Shown(Ui()->playGame);
    }

    // A person's click: waits for the widget to be shown and live, then presses and releases the
    // mouse at the centre of its rectangle on the screen.
    void Click(const SceneObject* widget, const std::string& what) {
        ASSERT_NE(widget, nullptr) << what;
        const Ref<SceneObject> target(const_cast<SceneObject*>(widget));
        // A person clicks a button that has come to rest.
        Vector2 last{-1.0f, -1.0f};
        int still = 0;
        ASSERT_TRUE(RunUntil([&] {
            if (!target || !target->activeInHierarchy()) return false;
            const auto* button = target->GetComponent<UI::Button>();
            const Vector2 centre = InterfaceRect::Of(*target).screenRect().center();
            still = glm::distance(glm::vec2(centre.x, centre.y), glm::vec2(last.x, last.y)) < 0.5f ? still + 1 : 0;
            last = centre;
            return (!button || button->IsInteractable()) && still >= 10;
        })) << what << " never came up to be clicked";
        const Vector2 at = InterfaceRect::Of(*target).screenRect().center();
        script_->MouseMove(at);
        script_->MouseDown(0, at);
        Frame();
        script_->MouseUp(0);
        Frames(2);
    }
    // A widget of the race screen by its entry in the screen's table.
    void Click(const Placement& widget) { Click(Named(*Ui(), widget), widget.name); }
    // The finger held on the road, as a person drives.
    void HoldToDrive() { Hold({static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f}); }
    void Hold(Vector2 at) {
        script_->MouseMove(at);
        script_->MouseDown(0, at);
    }
    void LetGo() { script_->MouseUp(0); }
    // The finger held on a start screen starts the race and drives the car off, then lets go.
    void DriveOff() {
        HoldToDrive();
        ASSERT_TRUE(RunUntil([] { return Game() && Game()->gameStarted; })) << "the held button starts the race";
        const Vector3 start = Game()->currentCar->transform().position();
        Frames(120);
        EXPECT_GT(Vector3::Distance(Game()->currentCar->transform().position(), start), 5.0f) << "and drives the car";
        LetGo();
    }
    // The unique-car offer that may cover a race's end screens: declined.
    void DeclineOffer() {
        if (Shown(Ui()->rewardedAdPanel)) Click(RaceScreenLayout::UniqueCar::kClose);
        ASSERT_FALSE(Shown(Ui()->rewardedAdPanel));
    }
    // The race HUD's SKIP, then the skip menu's own SKIP.
    void Skip() {
        Click(RaceScreenLayout::kSkipButton);
        ASSERT_TRUE(Shown(Ui()->skipMenu));
        Click(RaceScreenLayout::SkipMenu::kYes);
    }
    // How far the finger asks the car off the route's centre line, metres to the right.
    static float Slide() { return FindComponent<TouchScreenController>()->targetOffset; }
    void Press(KeyCode key) {
        script_->KeyPress(key);
        Frames(2);
    }

    std::unique_ptr<RenderDevice> device_;
    RenderSystem* drawing_ = nullptr;
    bool onStretch_ = false;
    int stretchFrames_ = 0;
    std::filesystem::path dataDir_;
    ScriptedInput* script_ = nullptr;
};

TEST_F(PlayThrough, FromAFirstStartThroughTheShopARaceTheGarageAndTheNextRace) {
    // First start: the start-up scene leads to level 1 with a first start's save.
    ASSERT_TRUE(RunUntil([] { return OnStartScreen(SceneIndex::kFirstLevel); })) << "scene " << SceneShown();
    EXPECT_EQ(Save().lvlIndex, 1);
    const int startMoney = Save().m_money;
    EXPECT_EQ(startMoney, 100) << "a first start's money";

    {
        SCOPED_TRACE("the car shop opened and closed");
        Click(RaceScreenLayout::kCarsButton);
        ASSERT_TRUE(RunUntil([] { return Ui() && Shown(Ui()->shopCanvas); }));
        EXPECT_FALSE(Shown(Ui()->playGame));
        const int digit = Count();
        Frames(120);
        Picture("shop");
        Frames(120);
        EXPECT_TRUE(Shown(Ui()->shopCanvas)) << "the shop stays open while it is used";
        EXPECT_EQ(Count(), digit) << "the countdown waits while the shop is open";
        EXPECT_FALSE(Game()->gameStarted);
        Click(RaceScreenLayout::kShopBackButton);
        ASSERT_TRUE(RunUntil([] { return OnStartScreen(SceneIndex::kFirstLevel); })) << "back on the start screen";
        EXPECT_FALSE(Shown(Ui()->shopCanvas));
    }

    {
        SCOPED_TRACE("a race driven by the keyboard, paused with Esc");
        script_->KeyDown(KeyCode::Space);
        ASSERT_TRUE(RunUntil([] { return Game() && Game()->gameStarted; })) << "Space held did not start the race";
        Frames(120);
        EXPECT_GT(Game()->currentCar->sceneObject().GetComponent<Rigidbody>()->speed(), 5.0f) << "Space held drives";
        for (const auto& [key, side] : {std::pair{KeyCode::RightArrow, 1.0f}, std::pair{KeyCode::LeftArrow, -1.0f}}) {
            script_->KeyDown(key);
            Frames(90);
            EXPECT_GT(Slide() * side, 1.0f) << "the arrow slides the car off the centre line";
            script_->KeyUp(key);
            Frames(90);
            EXPECT_LT(std::fabs(Slide()), 0.5f) << "and back onto it once let go";
        }
        Press(KeyCode::Escape);
        ASSERT_TRUE(Shown(Ui()->settings)) << "Esc opens the settings";
        const Vector3 held = Game()->currentCar->transform().position();
        const double gameTime = Time::time;
        Frames(30);
        Picture("paused");
        Frames(30);
        EXPECT_DOUBLE_EQ(Time::time, gameTime) << "no game time passes while the settings are open";
        EXPECT_LT(Vector3::Distance(Game()->currentCar->transform().position(), held), 0.01f);
        Press(KeyCode::Escape);
        EXPECT_FALSE(Shown(Ui()->settings)) << "Esc again closes them";
        Frames(30);
        EXPECT_GT(Time::time, gameTime) << "and the race goes on";
        // The Up arrow is the held finger as well.
        script_->KeyUp(KeyCode::Space);
        script_->KeyDown(KeyCode::UpArrow);
        ASSERT_TRUE(RaceUntil([] { return Ui() && Shown(Ui()->placeToFinish); })) << "the car never finished";
        script_->KeyUp(KeyCode::UpArrow);
    }

    {
        SCOPED_TRACE("the place screen left with Return, the level-done bonus with its advert");
        Frames(30);
        DeclineOffer();
        ASSERT_TRUE(RunUntil([] { return Ui() && Shown(Ui()->placeToFinish); }));
        Frames(150);  // the place screen's buttons fade in
        Press(KeyCode::Return);
        Frames(30);
        DeclineOffer();
        ASSERT_TRUE(RunUntil([] { return Ui() && Shown(Ui()->levelDone); })) << "Return continues; level 1 has coins";
        const int before = Game()->money->Amount();
        const int bonus = Game()->CalcMoreCoins();
        Click(RaceScreenLayout::LevelDone::kManyCoins);
        ASSERT_TRUE(RunUntil([] { return Advert() != nullptr; })) << "the larger bonus shows its advert";
        EXPECT_EQ(Game()->money->Amount(), before) << "nothing paid before the advert is watched";
        ASSERT_TRUE(RunUntil([] { return Advert() && Advert()->paid(); }, kAdvertFrames)) << "watched to the end";
        Click(Advert()->closeButton.get(), "the advert's close button");
        EXPECT_EQ(Game()->money->Amount(), before + bonus) << "the larger bonus once the advert was watched";
        ASSERT_TRUE(RunUntil([] { return SceneShown() == SceneIndex::kGarage; })) << "level done leads to the garage";
        EXPECT_GT(Save().m_money, startMoney) << "the place money";
    }

    {
        SCOPED_TRACE("the garage and the countdown waiting behind the RACE advert");
        ASSERT_TRUE(RunUntil([] { return GarageController::instance && GarageController::instance->selectButton; }));
        Frames(30);
        Picture("garage");
        const GarageController& garage = *GarageController::instance;
        EXPECT_EQ(garage.money, Save().m_money) << "the garage shows the saved money";
        EXPECT_EQ(Save().lvlIndex, 2);
        Click(Named(GarageScreen(), GarageScreenLayout::kSelectButton), "RACE");
        ASSERT_TRUE(RunUntil([] { return Advert() != nullptr; })) << "RACE shows an interstitial";
        ASSERT_TRUE(RunUntil([] { return SceneShown() == 2 && Game() && Ui(); })) << "level 2 loads behind it";
        const int digit = Count();
        const double gameTime = Time::time;
        EXPECT_GT(digit, 0) << "the countdown has not run yet";
        Frames(240);
        EXPECT_DOUBLE_EQ(Time::time, gameTime) << "the race stands still behind the advert";
        ASSERT_NE(Advert(), nullptr) << "the advert stays until it is closed";
        EXPECT_EQ(Count(), digit) << "the countdown holds still behind the advert";
        EXPECT_FALSE(Game()->gameStarted);
        Click(Advert()->closeButton.get(), "the advert's close button");
        ASSERT_TRUE(RunUntil([] { return Advert() == nullptr; }));
        ASSERT_TRUE(RunUntil([] { return OnStartScreen(2); })) << "the next race's start screen";
    }

    {
        SCOPED_TRACE("the next race, skipped");
        EXPECT_EQ(Save().lvlIndex, 2);
        ASSERT_NO_FATAL_FAILURE(DriveOff());
        const int money = Save().m_money;
        Skip();
        ASSERT_TRUE(RunUntil([] { return OnStartScreen(3); }, kLevelFrames)) << "SKIP moves on to level 3";
        EXPECT_EQ(Save().lvlIndex, 3);
        EXPECT_EQ(Save().m_money, money) << "without level 2's money";
    }

    {
        SCOPED_TRACE("on to the first level with hearts, and a race lost on them");
        {
            // SKIP was drawn in full on level 2.
            const Stretch onTheWay(*this);
            for (int level = 3; level < kHeartsLevel; ++level) {
                Skip();
                ASSERT_TRUE(RunUntil([level] { return OnStartScreen(level + 1); }, kLevelFrames)) << "from level " << level;
            }
        }
        ASSERT_TRUE(Game()->hasHearts);
        HoldToDrive();
        ASSERT_TRUE(RunUntil([] { return Game() && Game()->gameStarted; }));
        // Dragged a third of the screen to the right: into the lane of the first crate.
        script_->MouseMove({static_cast<float>(Screen::width) * (0.5f + 1.0f / 3.0f), static_cast<float>(Screen::height) * 0.5f});
        const SceneObject& flash = Ui()->heartLossEffect->edgeFlash->sceneObject();
        ASSERT_TRUE(RaceUntil([] { return Game()->heartsAmount < 3; })) << "the crate takes a heart";
        EXPECT_TRUE(flash.activeInHierarchy()) << "a lost heart flashes the screen's edge";
        ASSERT_TRUE(RaceUntil([] { return Ui() && Shown(Ui()->levelFailed); })) << "all three hearts go";
        // The finger still held from the race comes up over RETRY, which came up under it.
        script_->MouseMove(InterfaceRect::Of(*Named(*Ui(), RaceScreenLayout::LevelFailed::kRetry)).screenRect().center());
        Frames(30);
        LetGo();
        Frames(30);
        ASSERT_TRUE(Shown(Ui()->levelFailed)) << "a press begun before RETRY showed is no press on it";
        Picture("level_failed");
        EXPECT_EQ(Game()->heartsAmount, 0);
        // Held on the screen's title, clear of its buttons: RETRY sits where the road's middle was.
        const Vector3 stopped = Game()->currentCar->transform().position();
        Hold(InterfaceRect::Of(*Named(*Ui(), RaceScreenLayout::LevelFailed::kTitle)).screenRect().center());
        Frames(120);
        LetGo();
        Frames(2);
        ASSERT_TRUE(Shown(Ui()->levelFailed));
        EXPECT_LT(Vector3::Distance(Game()->currentCar->transform().position(), stopped), 0.01f)
            << "the race stands still behind the level-failed screen";
    }

    {
        SCOPED_TRACE("RETRY, and the same level raced again");
        const int money = Save().m_money;
        Click(RaceScreenLayout::LevelFailed::kRetry);
        ASSERT_TRUE(RunUntil([] { return OnStartScreen(kHeartsLevel); }, kLevelFrames)) << "back on its start screen";
        EXPECT_EQ(Save().lvlIndex, kHeartsLevel);
        EXPECT_EQ(Save().m_money, money) << "a lost race pays nothing";
        EXPECT_EQ(Game()->heartsAmount, UIManager::kHearts) << "with every heart back";
        EXPECT_FALSE(Shown(Ui()->levelFailed));
        Picture("retried");
        ASSERT_NO_FATAL_FAILURE(DriveOff());
    }
}

}  // namespace
