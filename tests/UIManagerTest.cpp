/*
 * Drives the race screen in a small race scene and checks which panels it shows, what its labels
 * say and when it stops the game. The fixture registers a level with a save manager and the built
 * screen, loads it and keeps the screen in ui_. Tests then call the screen's own methods, add a
 * reduced race controller or real cars where needed, run frames and read the result. Time scale,
 * platform, input source and GameManager::inst are global, so the tests set those they depend on.
 * Saves and preferences live in a temporary folder made for each test.
 */
#include "economy/Money.h"
#include "economy/SaveManager.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "scenes/RaceScreenBuilder.h"
#include "scenes/UiPictures.h"
#include "support/RaceFixture.h"
#include "ui/DollarAnimationController.h"
#include "ui/GotMoneyCounter.h"
#include "ui/HeartLossEffect.h"
#include "ui/UIInstaller.h"
#include "ui/UIManager.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Serves both as the scene's index and as the level that RestartLevel is expected to save.
constexpr int kLevel = 3;

// These overloads let the tables name an object or a component on it in the same way. The
// component form follows the reference, so the component must still exist.
SceneObject* ObjectOf(const Ref<SceneObject>& ref) { return ref.get(); }
template <class C>
SceneObject* ObjectOf(const Ref<C>& ref) {
    return &ref->sceneObject();
}
// Labels and bars sit inside a box that is switched on and off as a whole, so the tests look at
// the parent. The object must have one.
template <class R>
SceneObject* ParentOf(const R& ref) {
    return &ObjectOf(ref)->transform().parent()->sceneObject();
}

// A race scene with its race screen; the cars come from RaceFixture when a test needs them.
class UIManagerTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        folder_ = testing::TempDir() + "racer-ui-XXXXXX";
        // mkdtemp writes the real name over the X's in place, so folder_ holds the finished path
        // from here on.
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        ASSERT_TRUE(Application::SetDataFolder(folder_));
        Preferences::Open(folder_ + "/prefs.json");
        // The scene is registered as a recipe, so loading the level again builds a fresh save
        // manager and screen. The replay tests depend on that.
        Engine::Get().RegisterScene(kLevel, "Level3", [](Scene& scene) {
            for (const char* tag : {"Bot", "RaceManager", "Check0", "Check1", "Check2", "Check3"}) scene.AddTag(tag);
            scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
            RaceScreenBuilder::Build(scene);
        });
        LoadLevel();
    }
    void TearDown() override {
        RaceFixture::TearDown();
        Preferences::Close();
        Application::ResetForTests();
        // The folder is removed last, after the scene is torn down, the preferences are closed and
        // the data folder is reset.
        std::filesystem::remove_all(folder_);
    }

    void LoadLevel() {
        Engine::Get().LoadSceneNow(kLevel);
        // One frame lets the new scene's components start before a test looks at them.
        RunFrames(1);
        ui_ = FindComponent<UIManager>();
        ASSERT_NE(ui_, nullptr);
    }
    // The race controller, reduced to what the screen reads from it; its own race start stays off.
    GameManager& Game(bool hasCoins, int moneyForLevel = 100) {
        SceneObject* object = SceneObject::Create("GameManager");
        // The object must be switched off before the component is added, or the controller could
        // start its race.
        object->SetActive(false);
        auto* game = object->AddComponent<GameManager>();
        game->hasCoins = hasCoins;
        game->moneyForLevel = moneyForLevel;
        game->coinsOnLevel = object->AddComponent<Money>(Money::MoneyType::CoinsOnLevel, 0, false);
        game->money = object->AddComponent<Money>(Money::MoneyType::Coins, 250, false);
        // The instance is set by hand, as the controller on this inactive object is not left to
        // start itself. Tests that call Game in a loop destroy the object before the next round.
        GameManager::inst = game;
        return *game;
    }
    // Reads the saved state back through the current screen's save manager, so ui_ must point at a
    // live screen.
    SaveManger::SaveState Saved() const { return ui_->saveManager->ReadSaveFromJson(); }
    // Reports each heart's own switch in the order of the screen's list, so index 2 is the last of
    // three.
    std::vector<bool> HeartsShown() const {
        std::vector<bool> shown;
        for (const Ref<UI::Image>& heart : ui_->hearts) shown.push_back(heart->sceneObject().activeSelf());
        return shown;
    }

    // One row of a visibility table: a label for the failure message, the object, and whether it
    // should be seen.
    struct Expect {
        const char* what;
        SceneObject* object;
        bool shown;
    };
    static void ExpectShown(const std::vector<Expect>& table) {
        // activeInHierarchy also takes the parents into account, so an object that is on inside a
        // hidden panel counts as hidden.
        for (const Expect& e : table) EXPECT_EQ(e.object->activeInHierarchy(), e.shown) << e.what;
    }

    std::string folder_;
    // Replaced on every load. The reference turns false once its screen is destroyed, which the
    // replay test uses to prove a reload.
    Ref<UIManager> ui_;
};

TEST_F(UIManagerTest, StartScreenShowsExactlyItsOwnSet) {
    UIManager& ui = *ui_;
    // The level count of 7 differs from the scene index of 3, so the label checked below can only
    // pass if it shows the count.
    ui.saveManager->SaveData(kLevel, 0, 7, false);
    // Several other screens are opened first, so that ShowStart has something to close and does
    // not pass just because the panels began hidden.
    ui.ShowGameplay(true, false);
    ui.ShowSettings();
    ui.ShowShop();
    ui.ShowLevelFailed();

    ui.ShowStart();
    EXPECT_EQ(ui.levelCountText->text, "LEVEL 7");
    ExpectShown({
        {"play prompt", ui.playGame, true},
        {"coin box", ParentOf(ui.coinsAmount), true},
        {"garage button", ObjectOf(ui.garagePanelButton), true},
        {"settings button", ObjectOf(ui.settingsButton), true},
        {"level box", ParentOf(ui.levelCountText), true},
        {"nitro", ObjectOf(ui.nitroboosterButton), false},
        {"rocket", ObjectOf(ui.rocketButton), false},
        {"shield", ObjectOf(ui.invisibilityButton), false},
        {"coin-on-level box", ParentOf(ui.coinsOnLevelCount), false},
        {"skip button", ObjectOf(ui.skipButton), false},
        {"shop's back button", ObjectOf(ui.backButtonViecles), false},
        {"shop's garage button", ui.garageButton, false},
        {"settings", ui.settings, false},
        {"level failed", ui.levelFailed, false},
        {"level done", ui.levelDone, false},
        {"new car", ui.newCarAvailable, false},
    });
}

TEST_F(UIManagerTest, HideAllLeavesTheFinishPanelsAndTheRaceGaugesAlone) {
    UIManager& ui = *ui_;
    // The position box, progress bar and speedometer are off until the race HUD is shown, so this
    // turns them on before HideAll is tried.
    ui.ShowGameplay(false, false);
    // Everything here is forced on, so each panel found off afterwards was switched off by
    // HideAll, and each one still on was left alone by it.
    for (SceneObject* panel : {ui.settings.get(), ui.garageButton.get(), ui.levelDone.get(), ui.levelFailed.get(),
                              ui.newCarAvailable.get(), ui.placeToFinish.get(), ui.skipMenu.get(),
                              ui.rewardedAdPanel.get(), ParentOf(ui.coinsAmount), ObjectOf(ui.garagePanelButton),
                              ObjectOf(ui.settingsButton), ui.controlCarButtons.get()})
        panel->SetActive(true);

    ui.HideAll();
    // Their own switches: the HUD's buttons and gauges sit inside the hidden race HUD.
    const std::vector<Expect> table{
        {"settings", ui.settings, false},
        {"race HUD", ui.gameplayStuff, false},
        {"shop's garage button", ui.garageButton, false},
        {"level done", ui.levelDone, false},
        {"level failed", ui.levelFailed, false},
        {"new car", ui.newCarAvailable, false},
        {"coin box", ParentOf(ui.coinsAmount), false},
        {"skip button", ObjectOf(ui.skipButton), false},
        {"garage panel button", ObjectOf(ui.garagePanelButton), false},
        {"settings button", ObjectOf(ui.settingsButton), false},
        {"driving controls", ui.controlCarButtons, false},
        {"place screen", ui.placeToFinish, true},
        {"skip menu", ui.skipMenu, true},
        {"unique-car panel", ui.rewardedAdPanel, true},
        {"position box", ParentOf(ui.positionsText), true},
        {"progress bar", ObjectOf(ui.ProgressBarHandler), true},
        {"progress frame", ParentOf(ui.ProgressBarHandler), true},
        {"speedometer", ui.speedometer, true},
    };
    // ExpectShown would not do here: the gauges are still on themselves, but count as hidden in
    // the hierarchy because the race HUD around them is off.
    for (const Expect& e : table) EXPECT_EQ(e.object->activeSelf(), e.shown) << e.what;
}

TEST_F(UIManagerTest, ShopLeavesTheStartScreenAndItsBackButtonReturns) {
    UIManager& ui = *ui_;
    ui.ShowStart();
    ui.ShowShop();
    ExpectShown({
        {"play prompt", ui.playGame, false},
        {"race HUD", ui.gameplayStuff, false},
        {"shop's garage button", ui.garageButton, true},
        {"shop's back button", ObjectOf(ui.backButtonViecles), true},
    });
    // Going back must restore the race HUD as well as the play prompt, since both were hidden on
    // entering the shop.
    ui.HideShop();
    ExpectShown({
        {"play prompt", ui.playGame, true},
        {"race HUD", ui.gameplayStuff, true},
        {"shop's garage button", ui.garageButton, false},
        {"shop's back button", ObjectOf(ui.backButtonViecles), false},
    });
}

TEST_F(UIManagerTest, BeforeTheRaceThePositionProgressAndSpeedWait) {
    // Nothing has been called on the screen since it was loaded, so this is the state the scene
    // starts in.
    ExpectShown({
        {"position box", ParentOf(ui_->positionsText), false},
        {"progress bar", ObjectOf(ui_->ProgressBarHandler), false},
        {"progress frame", ParentOf(ui_->ProgressBarHandler), false},
        {"speedometer", ui_->speedometer, false},
    });
}

TEST_F(UIManagerTest, RaceHudShowsTheCoinsOnLevelsWithCoins) {
    struct Case {
        bool levelHasCoins;
        bool showCoins;
        bool coinBoxShown;
    };
    // The coin box appears if either the level has coins or the caller asks for it. With neither
    // it stays hidden.
    for (const Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "coins on level " << c.levelHasCoins << ", asked " << c.showCoins);
        GameManager& game = Game(c.levelHasCoins);
        UIManager& ui = *ui_;
        ui.ShowStart();
        ui.ShowGameplay(c.showCoins, false);
        ExpectShown({
            {"coin-on-level box", ParentOf(ui.coinsOnLevelCount), c.coinBoxShown},
            {"progress bar", ObjectOf(ui.ProgressBarHandler), true},
            {"progress frame", ParentOf(ui.ProgressBarHandler), true},
            {"level box", ParentOf(ui.levelCountText), true},
            {"speedometer", ui.speedometer, true},
            {"position box", ParentOf(ui.positionsText), true},
            {"nitro", ObjectOf(ui.nitroboosterButton), true},
            {"rocket", ObjectOf(ui.rocketButton), true},
            {"shield", ObjectOf(ui.invisibilityButton), true},
            {"skip button", ObjectOf(ui.skipButton), true},
            {"play prompt", ui.playGame, false},
            {"coin box", ParentOf(ui.coinsAmount), false},
            {"garage button", ObjectOf(ui.garagePanelButton), false},
            {"settings button", ObjectOf(ui.settingsButton), false},
        });
        if (c.levelHasCoins) {
            EXPECT_EQ(ui.coinsOnLevelCount->text, "0");
            // The gameplay screen is shown a second time before the purse changes, so the label
            // must still follow it after a repeated call.
            ui.ShowGameplay(false, false);
            game.coinsOnLevel->Add(3);
            EXPECT_EQ(ui.coinsOnLevelCount->text, "3") << "the purse's changes reach the label";
        }
        // The next round makes its own controller, so this one must be gone first.
        DestroyNow(&game.sceneObject());
    }
}

TEST_F(UIManagerTest, CoinBoxShowsTheWallet) {
    Game(false);
    ui_->UpdateCoinsAmount();
    // The 250 is what Game puts in the wallet, which is a separate purse from the coins collected
    // on the level.
    EXPECT_EQ(ui_->coinsAmount->text, "250");
}

TEST_F(UIManagerTest, SteeringWheelShowsTheHudOnlyOnce) {
    Game(false);
    UIManager& ui = *ui_;
    ui.ShowStart();
    ui.ShowGamePayFromTouchingTheWheel();
    EXPECT_FALSE(ui.playGame->activeInHierarchy());
    EXPECT_FALSE(ui.tutorial->sceneObject().activeSelf());
    // Brings the play prompt back, so that a second touch would visibly hide it if it still had an
    // effect.
    ui.ShowStart();
    ui.ShowGamePayFromTouchingTheWheel();
    EXPECT_TRUE(ui.playGame->activeInHierarchy()) << "a second touch of the wheel changes nothing";
}

TEST_F(UIManagerTest, PositionTextShowsThePlayerRegisteredAfterTheBots) {
    // Three bots take places 0 to 2, so the player is car 3 and there are four cars in all.
    RaceManager& race = BuildRace(3, {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    RunFrames(3);
    EXPECT_EQ(ui_->ProgressBarHandler->fillAmount, 0.0f) << "no comparison yet, no progress";

    // A bot crosses the first checkpoint, which brings about the first comparison and so the first
    // position text.
    Cross(Car(race, 0), race, 0);
    EXPECT_EQ(ui_->position->text, "POS 4/4");
    Cross(Car(race, 3), race, 3);
    EXPECT_EQ(ui_->position->text, "POS 3/4") << "the player overtook the third car";
    ui_->ShowGameplay(false, false);
    RunFrames(2);
    const float moved = ui_->ProgressBarHandler->fillAmount;
    EXPECT_GT(moved, 0.0f);
    // With the time scale at zero, frames still run but no game time passes, so a bar moved by a
    // fixed amount per frame would be caught here.
    Time::timeScale = 0.0f;
    RunFrames(5);
    EXPECT_EQ(ui_->ProgressBarHandler->fillAmount, moved) << "a paused game holds the bar";
    Time::timeScale = 1.0f;
    // Six seconds of game time let the bar catch up. It moves towards its target gradually, hence
    // the tolerance below.
    RunFrames(60, 0.1f);
    EXPECT_NEAR(ui_->ProgressBarHandler->fillAmount, ui_->cpManager->GetCurrentDistance() / ui_->pathDistance, 0.01f)
        << "the bar closes in on the player's share of the track";
}

TEST_F(UIManagerTest, ADestroyedScreenNoLongerListensForPositions) {
    RaceManager& race = BuildRace(3, {{0, 0, 0}, {0, 0, 50}});
    // A second screen is copied from the first while both exist, so both have had the chance to
    // listen before one is destroyed.
    SceneObject* second = Instantiate(FindComponent<UIInstaller>()->_uiManager->sceneObject());
    const Ref<UIManager> next = second->GetComponent<UIManager>();
    DestroyNow(&ui_->sceneObject());
    Cross(Car(race, 0), race, 0);
    EXPECT_EQ(next->position->text, "POS 4/4");
    // One listener is left, the surviving screen's. A count of two would mean the destroyed one
    // was still registered and could be called after its end.
    EXPECT_EQ(RaceManager::OnComparePos.listenerCount(), 1u);
}

TEST_F(UIManagerTest, MoneyCountsUpOverOneSecondWithADollarPerTwenty) {
    struct Case {
        int money;
        size_t dollars;
    };
    // Whole division by twenty decides the number of dollars: 100 gives 5, while 19 gives none
    // although the money still counts up.
    for (const Case c : {Case{100, 5}, Case{19, 0}}) {
        SCOPED_TRACE(c.money);
        GameManager& game = Game(false, c.money);
        // The counter is shared and keeps its value between rounds, so the test compares with the
        // number before the call and not with a fixed one.
        const int counted = GotMoneyCounter::instance->count;
        Time::timeScale = kRaceTimeScale;
        constexpr float kFrame = 1.0f / 60.0f;  // 0.025 s of game time at the race's time scale

        ui_->UpdateMoneyText(c.money);
        EXPECT_EQ(ui_->moneyText->text, "0");
        EXPECT_EQ(GotMoneyCounter::instance->count, counted + 1);
        const std::vector<DollarAnimationController*> dollars = FindComponents<DollarAnimationController>();
        ASSERT_EQ(dollars.size(), c.dollars);
        std::vector<Vector2> starts;
        // The starting places are noted before any frame runs, so that a dollar that has left can
        // be told from one still waiting its turn.
        for (auto* d : dollars) starts.push_back(InterfaceRect::Of(d->sceneObject()).anchoredPosition());

        RunFrames(6, kFrame);  // 0.15 s: the first two have left, one every 0.1 s
        for (size_t k = 0; k < dollars.size(); ++k)
            EXPECT_EQ(InterfaceRect::Of(dollars[k]->sceneObject()).anchoredPosition() != starts[k], k < 2) << k;
        RunFrames(14, kFrame);  // 0.5 s
        const int half = std::stoi(ui_->moneyText->text);
        // At half time 100 may read from 39 to 61 and 19 from 7 to 11, which leaves room for a
        // frame's difference and rounding.
        EXPECT_NEAR(half, c.money / 2, c.money / 10 + 1);
        RunFrames(18, kFrame);  // 0.95 s
        EXPECT_LT(std::stoi(ui_->moneyText->text), c.money);
        // Three more frames make 41 in all, or 1.025 s, just past the end of the count, where the
        // exact sum must stand.
        RunFrames(3, kFrame);
        EXPECT_EQ(ui_->moneyText->text, std::to_string(c.money));
        RunFrames(120, kFrame);
        EXPECT_TRUE(FindComponents<DollarAnimationController>().empty()) << "dollars vanish where they land";
        DestroyNow(&game.sceneObject());
    }
}

// Each heart lost bursts before it goes, under a red flash at the screen's edges; a heart kept
// stays as it was.
TEST_F(UIManagerTest, HeartsShowWhatIsLeftAndEachLostOneBursts) {
    ui_->ShowHearts(true);
    const SceneObject& flash = ui_->heartLossEffect->edgeFlash->sceneObject();
    struct Case {
        int left;
        std::vector<bool> shown;
    };
    // The rounds run on one screen and must stay in this order, since each begins with the hearts
    // the one before left. The first loses nothing and checks that no flash appears.
    for (const Case& c : {Case{3, {true, true, true}}, Case{2, {true, true, false}}, Case{1, {true, false, false}},
                          Case{0, {false, false, false}}}) {
        SCOPED_TRACE(std::to_string(c.left) + " hearts");
        const std::vector<bool> before = HeartsShown();
        ui_->UpdateHearts(c.left);
        const bool lost = before != c.shown;
        // Checked before any frame has run, so the flash must be switched on by UpdateHearts
        // itself.
        EXPECT_EQ(flash.activeInHierarchy(), lost);
        RunFrames(6);
        EXPECT_EQ(HeartsShown(), before) << "the lost heart still bursting";
        for (size_t i = 0; i < before.size(); ++i) {
            const Transform& heart = ui_->hearts[i]->transform();
            // Only a heart that was shown and is now lost should be swollen. Going from 3 to 2
            // that is index 2, and the others must keep their size.
            EXPECT_EQ(heart.localScale().x > 1.1f, before[i] && !c.shown[i]) << "heart " << i;
        }
        RunFrames(60);
        EXPECT_EQ(HeartsShown(), c.shown);
        EXPECT_FALSE(flash.activeInHierarchy()) << "the flash is over";
        // The hidden hearts are checked too: one left at its burst size would come back too large
        // when shown again.
        for (const Ref<UI::Image>& heart : ui_->hearts) EXPECT_EQ(heart->transform().localScale().x, 1.0f);
    }
}

// The phone's back key and a desktop's Escape both open the settings panel, and the race
// stands still behind it. Android sets the race's time scale every frame; a desktop gives back
// whatever time scale it found (here 1, as the unique-car reward leaves it).
TEST_F(UIManagerTest, BackKeyOrEscapePausesTheGameWhileTheSettingsAreOpen) {
    struct Case {
        PlatformKind platform;
        float runningScale;
    };
    for (const Case c : {Case{PlatformKind::Android, kRaceTimeScale}, Case{PlatformKind::Desktop, 1.0f}}) {
        SCOPED_TRACE(c.platform == PlatformKind::Android ? "Android" : "desktop");
        Application::SetPlatform(c.platform);
        // Each round starts from 1, so the race's time scale expected on Android cannot be left
        // over from before.
        Time::timeScale = 1.0f;
        ScriptedInput& keys = Input::UseSource<ScriptedInput>();
        keys.KeyPress(KeyCode::Escape);
        RunFrames(2);
        EXPECT_TRUE(ui_->settings->activeSelf());
        EXPECT_EQ(Time::timeScale, 0.0f);
        // The clock is read once the pause has taken hold, so the frames that handled the key do
        // not count.
        const double pausedAt = Time::time;
        RunFrames(10);
        EXPECT_EQ(Time::time, pausedAt) << "no game time passes while the settings are open";
        keys.KeyPress(KeyCode::Escape);
        RunFrames(2);
        EXPECT_FALSE(ui_->settings->activeSelf());
        EXPECT_EQ(Time::timeScale, c.runningScale);
    }
}

// On a desktop the panel pauses however it is opened and closed: its button, Escape, or a
// screen change that hides it.
TEST_F(UIManagerTest, OnADesktopTheSettingsPanelPausesHoweverItOpensAndCloses) {
    Application::SetPlatform(PlatformKind::Desktop);
    // A value other than 1 shows that closing the panel gives back the scale it found and does not
    // simply reset it.
    Time::timeScale = kRaceTimeScale;
    ScriptedInput& keys = Input::UseSource<ScriptedInput>();
    ui_->ShowSettings();
    RunFrames(1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    keys.KeyPress(KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(ui_->settings->activeSelf());
    EXPECT_EQ(Time::timeScale, kRaceTimeScale);
    keys.KeyPress(KeyCode::Escape);
    RunFrames(2);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // This call does not mention the settings, but it hides them, and the pause has to end with
    // them or the game would stay frozen.
    ui_->ShowLevelFailed();
    RunFrames(1);
    EXPECT_FALSE(ui_->settings->activeSelf());
    EXPECT_EQ(Time::timeScale, kRaceTimeScale);
}

TEST_F(UIManagerTest, AFullScreenAdvertHoldsTheRaceStillOnEveryPlatform) {
    for (const PlatformKind platform : {PlatformKind::Android, PlatformKind::Desktop}) {
        SCOPED_TRACE(platform == PlatformKind::Android ? "Android" : "desktop");
        Application::SetPlatform(platform);
        Time::timeScale = kRaceTimeScale;
        // Set by the advert's reward callback, which holds a reference to it, so each round needs
        // its own flag.
        bool paid = false;
        HouseAdPanel& advert = HouseAdPanel::Open(HouseAdPanel::Kind::Rewarded, HouseAdvert{"CARS", "+300", {}},
                                                  AdWatch::Person, [&paid] { paid = true; }, {});
        const double before = Time::time;
        // The reward pays on real time, and its action sets the race's time scale again.
        RunFrames(static_cast<int>(HouseAdPanel::kRewardSeconds * 60.0f) + 30);
        EXPECT_TRUE(paid);
        // Checked after the reward has been paid, so a time scale set again by its action must not
        // let the race move while the advert is open.
        EXPECT_EQ(Time::time, before) << "no game time passes behind the advert";
        advert.Close();
        RunFrames(2);
        EXPECT_GT(Time::time, before) << "the race goes on once it is closed";
    }
}

TEST_F(UIManagerTest, ReplayingKeepsTheMoneyAndRestartSavesThisLevel) {
    ui_->saveManager->SaveData(5, 350, 7, true);
    LoadLevel();  // the screen reads the save before its first frame
    struct Case {
        // A pointer to the method lets both ways of replaying go through the same checks.
        void (UIManager::*replay)();
        int savedLevel;
    };
    // Retry has to come first: it expects the saved level 5 untouched, while RestartLevel then
    // overwrites it with 3.
    for (const Case c : {Case{&UIManager::Retry, 5}, Case{&UIManager::RestartLevel, kLevel}}) {
        SCOPED_TRACE(c.savedLevel);
        // A second reference to the old screen, kept to see whether it dies. A replay that only
        // reset the screen would leave it valid.
        const Ref<UIManager> before = ui_;
        ((*ui_).*c.replay)();
        RunFrames(2);
        EXPECT_FALSE(before) << "the race scene was loaded again";
        // The old screen is gone, and Saved reads through ui_, so the new one must be found first.
        ui_ = FindComponent<UIManager>();
        const SaveManger::SaveState save = Saved();
        EXPECT_EQ(save.lvlIndex, c.savedLevel);
        // The same total is expected after both replays, so money added or lost by either would
        // show.
        EXPECT_EQ(save.m_money, 450);
        EXPECT_EQ(save.lvlCount, 7);
        EXPECT_TRUE(save.reversed);
    }
}

TEST_F(UIManagerTest, UniqueCarPanelShowsTheOfferedCar) {
    const Sprite car = UiPictures::Trophy(1);
    ui_->ShowUniqueCaPanel(car);
    EXPECT_TRUE(ui_->rewardedAdPanel->activeSelf());
    // The picture is found by its place among the panel's children, so changing their order in the
    // builder breaks this check.
    EXPECT_TRUE(ui_->rewardedAdPanel->transform().GetChild(4).sceneObject().GetComponent<UI::Image>()->sprite == car);
    ui_->CloseRewardedAdPanel();
    EXPECT_FALSE(ui_->rewardedAdPanel->activeSelf());
}

}  // namespace
