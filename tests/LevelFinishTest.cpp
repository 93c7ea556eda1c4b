/*
 * Checks the end of a race, from the slots that cars park in to the pay and the return to the
 * garage. One test reads only the level data. The others use a fixture that loads level 1, reach
 * the running game through GameManager::inst and Finish::instance, and step it with RunFrames
 * before reading the results.
 */
#include "economy/Money.h"
#include "economy/PreferenceKeys.h"
#include "economy/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "race/Finish.h"
#include "race/FinishPositionController.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "race/Level.h"
#include "scenes/RaceLevelScene.h"
#include "scenes/RaceScreenLayout.h"
#include "scenes/level/LevelLoader.h"
#include "support/LevelScene.h"
#include "support/ScreenWidget.h"
#include "tracking/CarCollition.h"
#include "tracking/RaceManager.h"
#include "ui/UIManager.h"
#include "vehicle/Car.h"

#include <filesystem>
#include <string>

namespace {

// A shipped level, built as the game builds it, raced to its finish line.
class LevelFinish : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        LoadLevel(1, "racer-level-finish");
    }
};

TEST(LevelFinishSlots, EveryLevelParksEveryCar) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelLoadResult loaded = LevelLoader::Load(LevelLoader::PathOf(level));
        // Stops the test at a level that does not load, because the next check reads through
        // loaded.level.
        ASSERT_TRUE(loaded.level) << loaded.error;
        // The extra one is the player's car: a level with three bots needs at least four slots.
        EXPECT_GE(loaded.level->finish.slots.size(), loaded.level->botStarts.size() + 1) << "level " << level;
    }
}

TEST_F(LevelFinish, TheLineKnowsItsSlotsAndEveryCarCountsForPlaces) {
    ASSERT_TRUE(Finish::instance);
    const Level* level = FindComponent<Level>();
    EXPECT_EQ(level->finish.get(), Finish::instance.get());
    EXPECT_GE(Finish::instance->positions.size(), GameManager::inst->carCloneList.size() + 1);
    for (const Ref<SceneObject>& bot : GameManager::inst->carCloneList) EXPECT_NE(bot->GetComponent<Car>(), nullptr);
    EXPECT_NE(GameManager::inst->currentCar->sceneObject().GetComponent<Car>(), nullptr);
}

TEST_F(LevelFinish, ThePlayerCrossingTheLineGetsThePlaceScreen) {
    GameManager& game = *GameManager::inst;
    UIManager& ui = *game._uiManager;
    // Taken before the race, because the finish raises moneyForLevel itself: a level worth 100
    // must read 300 afterwards.
    const int levelMoney = game.moneyForLevel;
    game.StartGame();
    RunFrames(2);
    SceneObject& player = game.currentCar->sceneObject();
    // One unit above the line's own position, so the car is put down on the finish instead of
    // driven there.
    const Vector3 line = Finish::instance->transform().position() + Vector3::up;
    player.GetComponent<Rigidbody>()->SetPosition(line);
    RunFrames(3);

    EXPECT_TRUE(ui.placeToFinish->activeSelf());
    EXPECT_EQ(ui.placeCountText->text, "1") << "the bots are still on their way";
    EXPECT_FALSE(game.gameStarted);
    EXPECT_TRUE(player.GetComponent<Rigidbody>()->isKinematic());
    RunFrames(300);
    const Vector3 slot = Finish::instance->positions[0]->transform().position();
    EXPECT_LT(Vector3::Distance(player.transform().position(), slot), 0.05f) << "parked in the first slot";
    // Read after the 300 frames of parking, so a second payout during that time would show up
    // here.
    EXPECT_EQ(game.moneyForLevel, 3 * levelMoney) << "one finish, paid once";
    EXPECT_EQ(ui.moneyText->text, std::to_string(3 * levelMoney));
}

TEST_F(LevelFinish, TheCoinBonusButtonsReachTheRaceController) {
    GameManager& game = *GameManager::inst;
    game.coinsOnLevel->Add(7);
    UIManager& ui = *game._uiManager;
    ui.ShowLevelDone();
    // The larger bonus waits on its advert; the plain one pays at once.
    Named<UI::Button>(ui, RaceScreenLayout::LevelDone::kManyCoins)->onClick.Invoke();
    // Zero is also the default for an unset key, so this holds as long as the first click has paid
    // nothing.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kAddedCoins, 0), 0);
    Named<UI::Button>(ui, RaceScreenLayout::LevelDone::kLessCoins)->onClick.Invoke();
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kAddedCoins, 0), 307);
    EXPECT_FALSE(game.moreCoinsGrabed);
    // The garage is expected within these 90 frames, not straight after the click.
    RunFrames(90);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), SceneIndex::kGarage);
}

}  // namespace
