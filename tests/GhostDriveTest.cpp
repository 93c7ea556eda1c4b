#include "economy/CarCatalog.h"
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/File.h"
#include "race/GameManager.h"
#include "race/GhostCar.h"
#include "race/GhostRun.h"
#include "scenes/level/LevelLoader.h"
#include "support/LevelScene.h"


#include <gtest/gtest.h>


namespace {

// Level 1 with no bots, so nothing but the input moves the player's car.
class GhostDrive : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        dataDir = UniqueTempDir("racer-ghost-drive");
        Application::SetDataFolder(dataDir.string());
        Preferences::Open((dataDir / "prefs.json").string());
        Engine::Get().RegisterScene(1, "Level_01", [](Scene& scene) {
            RaceLevelScene::Build(scene, 1);
            FindComponent<GameManager>()->botCars.clear();
        });
        for (const int scene : {SceneIndex::kStartup, SceneIndex::kGarage})
            Engine::Get().RegisterScene(scene, "Scene" + std::to_string(scene), [](Scene&) {});
    }

    // The level from its start, a finger put down mid-screen after half a second, dragged to
    // the right a while later and back.
    static void Race() {
        Engine::Get().LoadSceneNow(1);
        ScriptedInput& script = Input::UseSource<ScriptedInput>();
        const int64_t start = Time::frameCount;
        const Vector2 centre{Screen::width * 0.5f, Screen::height * 0.4f};
        script.TouchDown(0, centre, start + 30);
        script.TouchMove(0, centre + Vector2(Screen::width * 0.3f, 0.0f), start + 400);
        script.TouchMove(0, centre, start + 600);
    }

};

// Undisturbed, a ghost drives its run again step for step, however this race's frames fall
// against the fixed steps: it reaches the line when and where the run did.
TEST_F(GhostDrive, AGhostUndisturbedDrivesItsRunAgainStepForStep) {
    Race();
    for (int frame = 0; frame < 12000 && !File::Exists(GhostRun::PathFor(1)); ++frame) Engine::Get().Frame(1.0f / 60.0f);
    Input::UseSource<ScriptedInput>().TouchUp(0);
    RunFrames(2);
    const std::optional<GhostRun> best = GhostRun::Load(1, GhostRun::DataFingerprints(LevelLoader::PathOf(1), CarCatalog::DefaultPath()));
    ASSERT_TRUE(best) << "the finished race became the level's best";

    Race();
    const GhostCar* ghost = FindComponent<GhostCar>();
    ASSERT_TRUE(ghost);
    for (int frame = 0; frame < 12000 && !(ghost->reachedStep() && ghost->missAtFinish()); ++frame) RunFrames(1);
    // The player's car brushes the road and its checkpoints now and then, which the ghost never
    // does: over a whole level that leaves it a step or so (a metre or two) off the run.
    ASSERT_TRUE(ghost->missAtFinish());
    EXPECT_LT(*ghost->missAtFinish(), 2.5f) << "where the run reached the line, when it did";
    ASSERT_TRUE(ghost->reachedStep());
    EXPECT_NEAR(static_cast<double>(*ghost->reachedStep()), static_cast<double>(best->finishStep), 3.0);
}

}  // namespace
