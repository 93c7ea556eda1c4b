/*
 * Plays a first run from scene 0, with no save in the data folder, through the level loader to
 * level one. There the grid is checked twice: held at its start positions, then driven off after
 * StartGame. The fixture has the data folder, preferences and scenes ready before scene 0 is
 * loaded by its index.
 */
#include "economy/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "platform/vehicle/AiDriver.h"
#include "race/GameManager.h"
#include "scenes/SceneList.h"
#include "support/TempDir.h"
#include "support/EngineTest.h"
#include "tracking/CarCollition.h"
#include "tracking/RaceManager.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {
class RaceSetUpScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Emptied before anything is pointed at it, so no save left by an earlier run can spoil
        // the first run.
        dataDir = UniqueTempDir("racer-race-setup-scene");
        std::filesystem::remove_all(dataDir);
        Application::SetDataFolder(dataDir.string());
        Preferences::Open((dataDir / "prefs.json").string());
        RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Preferences::DeleteAll();
        Preferences::Close();
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir;
};
}  // namespace

TEST_F(RaceSetUpScene, FirstRunReachesLevelOneWithEveryCarHeldUntilTheStart) {
    Engine::Get().LoadSceneNow(0);
    EXPECT_TRUE(File::Exists((dataDir / "Save.txt").string())) << "the first run creates the save";
    bool sawLoader = false;
    // Steps one frame at a time because the loader, scene 17, is only passed through and a longer
    // stride could miss it. The loop ends once scene 1 is active, or after ten frames.
    for (int frame = 0; frame < 10 && SceneManager::GetActiveScene().buildIndex() != 1; ++frame) {
        RunFrames(1);
        sawLoader |= SceneManager::GetActiveScene().buildIndex() == 17;
    }
    EXPECT_TRUE(sawLoader) << "start-up hands over to the level loader";
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    RunFrames(30);

    GameManager& manager = *GameManager::inst;
    ASSERT_TRUE(manager.currentCar);
    EXPECT_EQ(manager.currentCar->sceneObject().name, "sport_1(Clone)");
    // Bot i is compared with start position i, so the lists must be equally long; empty ones would
    // let the loop pass unchecked.
    ASSERT_EQ(manager.carCloneList.size(), manager.carsPos.size());
    ASSERT_FALSE(manager.carCloneList.empty());
    for (size_t i = 0; i < manager.carCloneList.size(); ++i) {
        SceneObject& bot = *manager.carCloneList[i];
        const Vector3 start = manager.carsPos[i]->transform().position();
        EXPECT_NEAR(bot.transform().position().x, start.x, 0.05f);
        EXPECT_NEAR(bot.transform().position().z, start.z, 0.05f);
        // X and Z are frozen but Y is not, so height is left out of the comparisons.
        EXPECT_EQ(bot.GetComponent<Rigidbody>()->constraints(),
                  FrozenAxes::FreezePositionX | FrozenAxes::FreezePositionZ);
        EXPECT_FALSE(bot.GetComponent<AiDriver>()->enabled());
    }
    const Vector3 playerStart = manager.playerStartPos->transform().position();
    EXPECT_NEAR(manager.currentCar->transform().position().x, playerStart.x, 0.05f);
    EXPECT_NEAR(manager.currentCar->transform().position().z, playerStart.z, 0.05f);
    for (const std::string& id : manager.uniqueCars) {
        // Null sprites are skipped before their name is read, and the end test comes before the
        // dereference.
        const auto named = std::find_if(manager.uniqueCarSprites.begin(), manager.uniqueCarSprites.end(),
                                        [&](const auto& sprite) { return sprite && sprite->name() == id; });
        EXPECT_TRUE(named != manager.uniqueCarSprites.end() && **named) << "the offer of " << id << " has a picture";
    }

    int comparisons = 0;
    RaceManager::OnComparePos.Subscribe([&] { ++comparisons; });
    // Positions are copied while the bots are still held, so the distance below is measured from
    // the grid.
    std::vector<Vector3> before;
    for (const Ref<SceneObject>& bot : manager.carCloneList) before.push_back(bot->transform().position());
    manager.StartGame();
    RunFrames(600);  // ten seconds: every bot passes the first checkpoints
    for (size_t i = 0; i < manager.carCloneList.size(); ++i)
        EXPECT_GT(Vector3::Distance(manager.carCloneList[i]->transform().position(), before[i]), 50.0f)
            << "bot " << i << " drives";
    EXPECT_GE(comparisons, static_cast<int>(manager.carCloneList.size()));
}
