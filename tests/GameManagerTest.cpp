/*
 * Loads a small race from a save written by the test and checks what GameManager makes of it, from
 * the bots' tuning to the way out of the level. The save, and any preferences a test needs, must
 * be in place before LoadRace, because the expected cars, figures and texts follow from them.
 * LoadRace can also take a callback that alters the manager's scene before the race is set up.
 * Most checks then read the manager and the objects it refers to, before or after a few frames.
 * The money formatting rule is tested apart, without a race.
 */
#include "economy/Money.h"
#include "economy/MoneyText.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/core/SceneManager.h"
#include "race/StartCounter.h"
#include "support/MiniRace.h"
#include "ui/UIManager.h"

namespace {
// One row of the tuning table: a saved level count and the difficulty factor, top speed and torque
// every bot must get from it.
struct TuningCase {
    int lvlCount;
    float factor;
    float topSpeed;
    float torque;
};

class BotTuning : public MiniRace, public ::testing::WithParamInterface<TuningCase> {};

// Keeps the order of carCloneList. A bot without a VehicleController would appear as null.
std::vector<VehicleController*> BotControllers(const GameManager& manager) {
    std::vector<VehicleController*> out;
    for (const Ref<SceneObject>& bot : manager.carCloneList) out.push_back(bot->GetComponent<VehicleController>());
    return out;
}
}  // namespace

TEST_P(BotTuning, FollowsTheLevelCount) {
    const TuningCase& c = GetParam();
    WriteSave(c.lvlCount, 100);
    GameManager& manager = LoadRace(3);
    // The factor is 1 + count / 15, and the figures are 150 and 4500 times the factor, each with
    // its own ceiling. Count 10 gives 1.667, hence 250 and 7500. Count 18 gives 2.2, where speed
    // stops at 300 instead of 330 but torque is still 9900. Count 19 would give a torque of 10200
    // and stops at 10000. Count 90 would give a factor of 7 and stops at 5.
    EXPECT_FLOAT_EQ(manager.botsDifficultyFactor, c.factor);
    ASSERT_EQ(manager.carCloneList.size(), 3u);
    for (VehicleController* controller : BotControllers(manager)) {
        EXPECT_FLOAT_EQ(controller->topSpeed, c.topSpeed);
        EXPECT_FLOAT_EQ(controller->fullTorqueOverAllWheels, c.torque);
    }
}

// A count below 1 is no count the game writes: the save reads it as a first start's 1.
INSTANTIATE_TEST_SUITE_P(LevelCounts, BotTuning,
                         ::testing::Values(TuningCase{0, 1.0f + 1.0f / 15, 160, 4800},
                                           TuningCase{1, 1.0f + 1.0f / 15, 160, 4800},
                                           TuningCase{10, 1.0f + 10.0f / 15, 250, 7500},
                                           TuningCase{15, 2.0f, 300, 9000}, TuningCase{18, 2.2f, 300, 9900},
                                           TuningCase{19, 1.0f + 19.0f / 15, 300, 10000},
                                           TuningCase{90, 5.0f, 300, 10000}));

TEST(MoneyTextRule, ExactWithThousandsSeparatedUpTo99999ThenShort) {
    // Digits are cut off, not rounded: 999999 reads 999K, not 1,000K. The separators stay in the
    // short form, as in 12,345K. INT64_MIN is included because its positive counterpart does not
    // fit in an int64_t, so a plain sign change would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},           {999, "999"},           {1000, "1,000"},      {1350, "1,350"},
        {1999, "1,999"},    {99999, "99,999"},      {100000, "100K"},     {999999, "999K"},
        {12345678, "12,345K"}, {2147483647, "2,147M"}, {-1500, "-1,500"}, {INT64_MIN, "-9,223,372,036,854M"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(MoneyText(amount), text) << amount;
}

using StartSequence = MiniRace;

TEST_F(StartSequence, HoldsEveryCarAtItsStartUntilTheRaceStarts) {
    WriteSave(1, 2500);
    GameManager& manager = LoadRace(3);
    EXPECT_EQ(GameManager::carCount, 3);
    EXPECT_FALSE(manager.gameStarted);
    EXPECT_EQ(manager._uiManager->coinsOnLevelCount->text, "2,500");
    EXPECT_FALSE(StartCounter::carsIsStart);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.5f);

    SceneObject& player = manager.currentCar->sceneObject();
    EXPECT_EQ(player.layer(), 12);
    EXPECT_EQ(manager.vehicleCameraController->target.get(), &player.transform());
    // Sixty frames give a car that is not held properly time to drift away from its start.
    RunFrames(60);
    for (size_t i = 0; i < manager.carCloneList.size(); ++i) {
        SceneObject& bot = *manager.carCloneList[i];
        // Bot i belongs to start position i. Height is not compared, since the cars may still drop
        // onto the road.
        const Vector3 start = manager.carsPos[i]->transform().position();
        EXPECT_NEAR(bot.transform().position().x, start.x, 1e-3f);
        EXPECT_NEAR(bot.transform().position().z, start.z, 1e-3f);
        EXPECT_FALSE(bot.GetComponent<AiDriver>()->enabled());
    }
    EXPECT_NEAR(player.transform().position().z, 0.0f, 1e-3f);
    // Held over the ground only: cars still settle onto the road.
    const auto held = FrozenAxes::FreezePositionX | FrozenAxes::FreezePositionZ;
    EXPECT_EQ(player.GetComponent<Rigidbody>()->constraints(), held);
    for (const Ref<SceneObject>& bot : manager.carCloneList) EXPECT_EQ(bot->GetComponent<Rigidbody>()->constraints(), held);

    // Starting the race lifts the player's constraints at once, before any frame. The bots are
    // checked after the frames below.
    manager.StartGame();
    EXPECT_TRUE(manager.gameStarted);
    EXPECT_TRUE(manager.touchControl->activeSelf());
    EXPECT_EQ(player.GetComponent<Rigidbody>()->constraints(), FrozenAxes::None);
    RunFrames(120);
    for (const Ref<SceneObject>& bot : manager.carCloneList) {
        EXPECT_TRUE(bot->GetComponent<AiDriver>()->enabled());
        EXPECT_EQ(bot->GetComponent<Rigidbody>()->constraints(), FrozenAxes::None);
    }
    // The track runs along +z here, so a bot that has really been let go is more than 5 units
    // further on that axis.
    EXPECT_GT(manager.carCloneList[0]->transform().position().z, manager.carsPos[0]->transform().position().z + 5.0f)
        << "released bots drive";
}

TEST_F(StartSequence, BotsShareTheLastColourDrawnAndThePlayerWearsItsOwn) {
    WriteSave(1, 100);
    GameManager& manager = LoadRace(3);
    const glm::vec4 first = manager.carCloneList[0]->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->color;
    // Compares with the colour of a fresh Material, so bots that were never painted would fail
    // here.
    EXPECT_NE(first, Material().color) << "the bots' paint is drawn at random";
    for (const Ref<SceneObject>& bot : manager.carCloneList)
        EXPECT_EQ(bot->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->color, first);

    SceneObject& player = manager.currentCar->sceneObject();
    auto* controller = player.GetComponent<VehicleController>();
    // The player's car keeps its own figures. At this level count the bots get 4800 and 160, so a
    // mix-up of the two would be seen.
    EXPECT_FLOAT_EQ(controller->fullTorqueOverAllWheels, 5000.0f);
    EXPECT_FLOAT_EQ(controller->topSpeed, 170.0f);
    for (WheelCollider* wheel : player.GetComponentsInChildren<WheelCollider>())
        EXPECT_FLOAT_EQ(wheel->sidewaysFriction.stiffness, 2.0f);
    auto* renderer = player.GetComponentInChildren<MeshRenderer>();
    EXPECT_NEAR(renderer->material().color.g, 0.2f, 1e-6f);
    // Painting the player's car must leave the template's material alone, or the template and
    // later copies of it would change colour too.
    EXPECT_NE(renderer->sharedMaterial()->color, manager.playerCars[0]->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->color)
        << "the paint is the player's own copy";
}

TEST_F(StartSequence, PowerUpBadgesShowTheStock) {
    WriteSave(1, 100);
    Preferences::SetInt("Nitro", 3);
    Preferences::SetInt("Rocket", 5);
    // No "Shield" key: its stock reads 0.
    GameManager& manager = LoadRace(1);
    // A null stock stands for an empty one: the first child, the count badge, must be hidden and
    // the second child shown in its place. With stock it is the other way round.
    const struct {
        Ref<SceneObject> button;
        const char* stock;
    } cases[] = {{manager.nitroButton, "3"}, {manager.shieldButton, nullptr}, {manager.rocketButton, "5"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.button);
        Transform& button = c.button->transform();
        SceneObject& badge = button.GetChild(0).sceneObject();
        EXPECT_EQ(badge.activeSelf(), c.stock != nullptr) << c.button->name;
        EXPECT_EQ(button.GetChild(1).sceneObject().activeSelf(), c.stock == nullptr) << c.button->name;
        if (c.stock) {
            EXPECT_EQ(badge.GetComponentInChildren<UI::Text>(true)->text, c.stock) << c.button->name;
        }
    }
    // Compares addresses, so the buttons checked above are proved to be the very ones the UI
    // manager holds.
    EXPECT_EQ(manager.nitroButton.get(), &manager._uiManager->nitroboosterButton->sceneObject());
    EXPECT_EQ(manager.shieldButton.get(), &manager._uiManager->invisibilityButton->sceneObject());
    EXPECT_EQ(manager.rocketButton.get(), &manager._uiManager->rocketButton->sceneObject());
}

TEST_F(StartSequence, LevelWithoutBotsTracksThePlayerAlone) {
    WriteSave(1, 100);
    GameManager& manager = LoadRace(0);
    EXPECT_EQ(GameManager::carCount, 0);
    ASSERT_TRUE(manager.raceManager);
    // With no bots the total is 1, not 0, because the player counts as a racer although carCount
    // covers only the bots.
    EXPECT_EQ(manager.raceManager->totalCars, 1);
    EXPECT_EQ(manager.raceManager->cars.front().get(), &manager.currentCar->sceneObject());
}

TEST_F(StartSequence, UnknownSavedCarRacesTheFirstModel) {
    WriteSave(1, 100, "no_such_car");
    LogCapture log;
    GameManager& manager = LoadRace(1);
    ASSERT_TRUE(manager.currentCar);
    // The clone suffix shows that the race runs on a copy of the first model and not on the
    // template itself.
    EXPECT_EQ(manager.currentCar->sceneObject().name, "sport_1(Clone)");
    EXPECT_TRUE(log.AnyLineContains("no car model named 'no_such_car'"));
}

TEST_F(StartSequence, SkipLevelAdvancesInOrderThenAtRandom) {
    struct Case {
        int lvlCount;
        int lvlIndex;
    };
    // Count 3 moves on in order, from level 3 to level 4. Count 15 has run through the levels, so
    // the next one is drawn at random and can only be checked against the range 1 to 15.
    for (const Case c : {Case{3, 3}, Case{15, 15}}) {
        File::WriteAllText((dataDir / "Save.txt").string(),
                           "{\"currentCarName\":\"sport_1\",\"lvlCount\":" + std::to_string(c.lvlCount) +
                               ",\"lvlIndex\":" + std::to_string(c.lvlIndex) + ",\"m_money\":500}");
        GameManager& manager = LoadRace(0);
        // Every level gets an empty scene, since the random draw may land on any of the fifteen.
        for (int level = 1; level <= 15; ++level)
            Engine::Get().RegisterScene(level, "L" + std::to_string(level), [](Scene&) {});
        manager.SkipLevel();
        // Read before the next frame, because the manager goes away with its scene once the new
        // level loads.
        const SaveManger::SaveState save = manager.savemanager->ReadSaveFromJson();
        EXPECT_EQ(save.lvlCount, c.lvlCount + 1);
        EXPECT_EQ(save.m_money, 500 + manager.moneyForLevel);
        if (c.lvlCount < 15) {
            EXPECT_EQ(save.lvlIndex, 4);
            EXPECT_FALSE(save.reversed);
        } else {
            EXPECT_GE(save.lvlIndex, 1);
            EXPECT_LE(save.lvlIndex, 15);
        }
        RunFrames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), save.lvlIndex);
    }
}

TEST_F(StartSequence, SceneShortOfDataStillStartsTheRace) {
    WriteSave(1, 100);
    LogCapture log;
    GameManager& manager = LoadRace(3, [](GameManager& m) {
        // Leaves two bot templates for three start positions. Positions count from 0, so the one
        // without a template is 2, and two bots are made.
        m.botCars.pop_back();
        // Removing the tag hides the race manager from a lookup by tag, although the object is
        // still in the scene.
        SceneObject::Find("RaceManager")->SetTag("Untagged");
    });
    EXPECT_EQ(GameManager::carCount, 2);
    EXPECT_TRUE(log.AnyLineContains("no bot template for start position 2"));
    EXPECT_TRUE(log.AnyLineContains("no object tagged 'RaceManager'"));
    ASSERT_TRUE(manager.currentCar);
    manager.StartGame();
    EXPECT_TRUE(manager.gameStarted);
}

TEST_F(StartSequence, ChangeCarRemovesTheCarsAndRemembersAChoiceToKeep) {
    for (const bool keep : {true, false}) {
        WriteSave(1, 100);
        // Clears the choice stored by the first pass. Otherwise the second pass would read "van_1"
        // and could not show that nothing was remembered.
        Preferences::DeleteAll();
        GameManager& manager = LoadRace(0);
        SceneObject* shopCar = Instantiate(*manager.playerCars[0]);
        manager.currentShopCar = shopCar->GetComponent<CarCollition>();
        manager.ChangeCar("van_1", keep);
        // Gives the removed cars a frame to go before the references to them are tested.
        RunFrames(1);
        EXPECT_FALSE(manager.currentCar) << keep;
        EXPECT_FALSE(manager.currentShopCar) << keep;
        EXPECT_EQ(Preferences::GetString("currentCar", "none"), keep ? "van_1" : "none");
    }
}

TEST_F(StartSequence, CancelShopShowsThePlayersCarAgain) {
    WriteSave(1, 100);
    GameManager& manager = LoadRace(0);
    // Sets up the state of an open shop by hand: a shop car on show and the player's own car
    // hidden.
    manager.currentShopCar = Instantiate(*manager.playerCars[0])->GetComponent<CarCollition>();
    manager.currentCar->sceneObject().SetActive(false);
    manager.CancelShop();
    RunFrames(1);
    EXPECT_FALSE(manager.currentShopCar);
    ASSERT_TRUE(manager.currentCar);
    EXPECT_TRUE(manager.currentCar->sceneObject().activeSelf());
}

TEST_F(StartSequence, DevelopmentKeysLeaveTheRace) {
    // Describes one key: whether it is held down or pressed once, the scene it must lead to, and
    // whether it also logs the level message.
    const struct {
        KeyCode key;
        bool held;
        int scene;
        bool logsLevel;
    } cases[] = {{KeyCode::P, false, 0, true}, {KeyCode::Slash, false, 0, false}, {KeyCode::D, true, 3, false}};
    for (const auto& c : cases) {
        // Written again for each key, so that every pass starts from level index 2. D then leads
        // to scene 3, while P and Slash lead to scene 0.
        File::WriteAllText((dataDir / "Save.txt").string(),
                           "{\"currentCarName\":\"sport_1\",\"lvlCount\":4,\"lvlIndex\":2,\"m_money\":0}");
        LoadRace(0);
        Engine::Get().RegisterScene(0, "Startup", [](Scene&) {});
        Engine::Get().RegisterScene(3, "L3", [](Scene&) {});
        LogCapture log;
        // Installed after the race is loaded and before the first frame, so the key arrives while
        // the race is running.
        ScriptedInput& script = Input::UseSource<ScriptedInput>();
        if (c.held)
            script.KeyDown(c.key);
        else
            script.KeyPress(c.key);
        RunFrames(4);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.scene) << static_cast<int>(c.key);
        EXPECT_EQ(log.Contains("+1 level"), c.logsLevel) << static_cast<int>(c.key);
    }
}

TEST_F(StartSequence, StartScreenShowsTheCoinWalletAndTheRealPlaceFromTheFirstFrame) {
    WriteSave(1, 0);
    // The saved money is 0 and the coins are 640, so the text can only be right if it comes from
    // the coin wallet.
    Preferences::SetInt("Coins", 640);
    GameManager& manager = LoadRace(3, [](GameManager& m) {
        // The wallet has to be in place before the race is set up, because the text is checked
        // without running a frame.
        m.money = m.sceneObject().scene().CreateSceneObject("Wallets")->AddComponent<Money>(Money::MoneyType::Coins, 0, true);
    });
    UIManager& ui = *manager._uiManager;
    // Three bots and the player make four racers.
    EXPECT_EQ(ui.position->text, "POS 4/4") << "the player is registered last";
    EXPECT_EQ(ui.coinsAmount->text, "640");
    manager.money->Add(25);
    // No frame runs between the two lines: adding 25 to 640 must update the text at once.
    EXPECT_EQ(ui.coinsAmount->text, "665");
}
