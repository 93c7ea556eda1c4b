/*
 * Builds tiny scenes in code and checks how the level components act once they run: Level brings
 * in its map, LevelManager publishes itself, CarsInstanciate places cars and LoadLevel moves on to
 * the saved scene. Each test hands a builder to LoadScene, which registers it as scene 1, loads it
 * and runs a frame, and then looks the results up with FindComponent or the scene manager.
 * Templates, the engine and the data folder are global, so whatever a component reads must be set
 * before the scene loads.
 */
#include "economy/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/Templates.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"
#include "race/CarsInstanciate.h"
#include "race/Level.h"
#include "race/LevelManager.h"
#include "race/LoadLevel.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {
class LevelComponents : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        // Registered templates are global and would otherwise still be found by name in the next
        // test.
        Templates::Clear();
    }
    // Builds scene 1 with `build` and runs its first frame.
    static void LoadScene(std::function<void(Scene&)> build) {
        // Registering index 1 again replaces the builder, which lets one test load several
        // variants in turn.
        Engine::Get().RegisterScene(1, "Level", std::move(build));
        Engine::Get().LoadSceneNow(1);
        RunFrames(1);
    }
};
}  // namespace

TEST_F(LevelComponents, LevelBringsInItsMapAtTheOrigin) {
    Templates::Register("Map_v1", [](Scene& scene) {
        SceneObject* map = scene.CreateTemplate("Map_v1");
        // The template is deliberately moved and turned, so a map found at the origin without
        // rotation shows that Level placed it there.
        map->transform().SetPosition({5, 5, 5});
        map->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        return map;
    });
    // An empty name means no map and no complaint is expected; an unknown name loads nothing and
    // must be logged.
    const struct {
        const char* mapName;  // null keeps the built-in name
        bool loads;
        const char* logged;
    } cases[] = {{nullptr, true, nullptr}, {"", false, nullptr}, {"Map_v9", false, "no template named 'Map_v9'"}};
    for (const auto& c : cases) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        LoadScene([&c](Scene& scene) {
            auto* level = scene.CreateSceneObject("Level")->AddComponent<Level>();
            if (c.mapName) level->fixedMapName = c.mapName;
        });
        const Level* level = FindComponent<Level>();
        ASSERT_NE(level, nullptr);
        const std::string name = c.mapName ? c.mapName : "built-in";
        ASSERT_EQ(static_cast<bool>(level->instatiatedFixedMap), c.loads) << name;
        if (c.loads) {
            EXPECT_EQ(level->instatiatedFixedMap->position(), Vector3::zero);
            EXPECT_LT(Quaternion::Angle(level->instatiatedFixedMap->rotation(), Quaternion::identity), 1e-3f);
            EXPECT_EQ(level->instatiatedFixedMap->sceneObject().name, "Map_v1(Clone)");
        }
        if (c.logged) {
            EXPECT_TRUE(log.AnyLineContains(c.logged)) << name;
        }
    }
}

TEST_F(LevelComponents, LevelManagerAndHeartsProperty) {
    LoadScene([](Scene& scene) {
        SceneObject* holder = scene.CreateSceneObject("Level");
        holder->AddComponent<LevelManager>();
        // This test registers no map template, so the name is cleared to keep Level from asking
        // for one.
        holder->AddComponent<Level>()->fixedMapName.clear();
    });
    ASSERT_TRUE(LevelManager::inst);
    EXPECT_EQ(LevelManager::inst.get(), FindComponent<LevelManager>());
    Level& level = *FindComponent<Level>();
    EXPECT_TRUE(level.HasHearts()) << "levels count hearts unless told otherwise";
    level.SetHasHearts(false);
    EXPECT_FALSE(level.hasHearts);
}

TEST_F(LevelComponents, CarsInstanciatePlacesOneUnturnedCarPerPosition) {
    const Vector3 spots[] = {{1, 0, 2}, {-3, 1, 8}};
    LoadScene([&spots](Scene& scene) {
        auto* spawner = scene.CreateSceneObject("Spawner")->AddComponent<CarsInstanciate>();
        spawner->cars = scene.CreateTemplate("car");
        for (const Vector3& spot : spots) {
            SceneObject* pos = scene.CreateSceneObject("pos");
            pos->transform().SetPosition(spot);
            // The markers are turned by 45 degrees so that a car copying their rotation would
            // fail; only the position may be taken over.
            pos->transform().SetRotation(Quaternion::Euler(0, 45, 0));
            spawner->carsPos.emplace_back(&pos->transform());
        }
    });
    int placed = 0;
    for (const Vector3& spot : spots)
        for (Transform* t : FindComponents<Transform>())
            if (t->sceneObject().name == "car(Clone)" && t->position() == spot) {
                ++placed;
                EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::identity), 1e-3f);
            }
    EXPECT_EQ(placed, 2);
}

TEST_F(LevelComponents, LoadLevelGoesToTheSavedLevelIndex) {
    const std::filesystem::path dataDir = UniqueTempDir("racer-load-level");
    Application::SetDataFolder(dataDir.string());
    // The count and the index differ, 7 against 4, and both scenes are registered below, so using
    // the wrong field would load scene 7 and fail the final check.
    File::WriteAllText((dataDir / "Save.txt").string(), "{\"currentCarName\":\"sport_1\",\"lvlCount\":7,\"lvlIndex\":4}");
    Engine::Get().RegisterScene(4, "L4", [](Scene&) {});
    Engine::Get().RegisterScene(7, "L7", [](Scene&) {});
    LoadScene([](Scene& scene) {
        SceneObject* loader = scene.CreateSceneObject("LoadLevel");
        // The right side of an assignment is evaluated first since C++17, so SaveManager is added
        // to the object before LoadLevel.
        loader->AddComponent<LoadLevel>()->manager = loader->AddComponent<SaveManger::SaveManager>();
    });
    // The change of scene may take some frames. Five more are allowed, which ends the wait even if
    // it never happens.
    for (int frame = 0; frame < 5 && SceneManager::GetActiveScene().buildIndex() == 1; ++frame) RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 4);
    std::filesystem::remove_all(dataDir);
}
