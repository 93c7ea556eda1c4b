/*
 * Builds a small race in code and runs it on a temporary data folder, so tests can drive the start
 * sequence without a shipped level. A test first writes its save into that folder and then calls
 * LoadRace, which registers a scene builder, loads the scene and steps one frame. The builder lays
 * out ground, route, checkpoints and screen, then hangs the car templates and start places on the
 * GameManager, which the test gets back. Cars for the player and the bots come from one shared
 * recipe that differs by tag.
 */
#pragma once

#include "economy/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/camera/FollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "scenes/RaceScreenBuilder.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "tracking/RaceManager.h"

#include <filesystem>
#include <functional>
#include <string>

// The smallest race scene the start sequence runs in: a save, a race screen, a race manager
// with two checkpoints, one player-car template and `bots` bot templates sharing one paint.
class MiniRace : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = UniqueTempDir("racer-minirace");
        Application::SetDataFolder(dataDir.string());
        Preferences::Open((dataDir / "prefs.json").string());
    }
    void TearDown() override {
        // The engine is reset while the preferences are still open, and the folder goes last
        // because the preference file lives in it.
        EngineTest::TearDown();
        Preferences::DeleteAll();
        Preferences::Close();
        std::filesystem::remove_all(dataDir);
    }

    // `car` changes only the name of the driven car. The stats and the bought list hold sport_1
    // whatever is passed, so another name gives a save that drives a car it neither owns nor has
    // stats for. The name goes into the JSON unescaped and must not contain quotes or backslashes.
    void WriteSave(int lvlCount, int money, const std::string& car = "sport_1") {
        File::WriteAllText((dataDir / "Save.txt").string(),
                           "{\"currentCarName\":\"" + car + "\",\"lvlCount\":" + std::to_string(lvlCount) +
                               ",\"m_money\":" + std::to_string(money) +
                               ",\"m_carsStats\":[{\"m_carName\":\"sport_1\",\"m_carColor\":{\"r\":0.1,\"g\":0.2,"
                               "\"b\":0.3,\"a\":1.0},\"m_wheelStiffness\":2.0,\"m_engineTorque\":5000.0,"
                               "\"m_topSpeed\":170.0}],\"m_boughtCars\":[\"sport_1\"]}");
    }

    // Loads the race scene and runs its first frame: Awake, injection and the start sequence.
    // `alter` changes the built scene data before any of it wakes.
    GameManager& LoadRace(int bots, std::function<void(GameManager&)> alter = {}) {
        // `bots` and `alter` are captured by value because the engine keeps this builder after
        // LoadRace has returned; captures by reference would dangle if the scene were loaded
        // again.
        Engine::Get().RegisterScene(1, "Race", [bots, alter](Scene& scene) {
            GameManager& manager = Build(scene, bots);
            if (alter) alter(manager);
        });
        Engine::Get().LoadSceneNow(1);
        RunFrames(1);
        return *GameManager::inst;
    }

    // Makes a template rather than a live car. The tag picks the last component: "Bot" gets an
    // AiDriver, any other tag a CarCollition whose id is the car's name. The caller still has to
    // set the tracker's circuit.
    static SceneObject* Car(Scene& scene, const std::string& name, const std::string& tag,
                           const std::shared_ptr<Material>& paint) {
        SceneObject* car = scene.CreateTemplate(name);
        car->SetTag(tag);
        car->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        car->AddComponent<Rigidbody>()->SetMass(1200);
        auto* controller = car->AddComponent<VehicleController>();
        // Front pair first, then rear, with +z as forward; wheelColliders keeps this order. The
        // wheels stand 1.8 m apart across the car and 2.8 m along it.
        const Vector3 hubs[] = {{0.9f, 0, 1.4f}, {-0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
        for (const Vector3& hub : hubs) {
            SceneObject* wheel = car->CreateChild("wheel");
            wheel->transform().SetLocalPosition(hub);
            controller->wheelColliders.emplace_back(wheel->AddComponent<WheelCollider>());
        }
        SceneObject* body = car->CreateChild("body");
        // The drawn box has the collider's size, and its material is the caller's own object, so
        // cars given the same paint share it.
        body->AddComponent<MeshRenderer>(MeshFactory::Box({2, 1, 4}), paint);
        car->AddComponent<CarCpManager>();
        car->AddComponent<WaypointProgressTracker>();
        if (tag == "Bot")
            car->AddComponent<AiDriver>();
        else
            car->AddComponent<CarCollition>()->id = name;
        return car;
    }

private:
    static GameManager& Build(Scene& scene, int bots) {
        // The tags are made known to the scene before the objects below take them.
        for (const char* tag : {"Bot", "RaceManager", "Check0", "Check1", "Check2", "Check3", "Check4"}) scene.AddTag(tag);
        scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
        SceneObject* ground = scene.CreateSceneObject("ground");
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        // The box is 1 m high, so a centre at -0.5 puts its top at y = 0, the height of the
        // route's points.
        ground->transform().SetPosition({0, -0.5f, 0});

        SceneObject* route = scene.CreateSceneObject("Route");
        auto* circuit = route->AddComponent<WaypointCircuit>();
        circuit->SetPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {0, 0, 150}});

        SceneObject* holder = scene.CreateSceneObject("RaceManager");
        holder->SetTag(Tag::kRaceManager);
        auto* race = holder->AddComponent<RaceManager>();
        SceneObject* marker = scene.CreateTemplate("cp");
        auto* trigger = marker->AddComponent<BoxCollider>();
        // As a trigger the marker reports cars passing through it instead of stopping them.
        trigger->SetIsTrigger(true);
        trigger->SetSize({20, 4, 2});
        race->cp = marker;
        // Both checkpoints lie on the route's line, 30 m and 60 m ahead of the player's start. A
        // marker 20 m wide reaches 10 m to each side, which takes in the bots' lanes at x = 4 and
        // x = -4.
        SceneObject* checkpoints = scene.CreateSceneObject("CheckpointsHolder");
        checkpoints->CreateChild("cp0")->transform().SetPosition({0, 0, 30});
        checkpoints->CreateChild("cp1")->transform().SetPosition({0, 0, 60});
        race->checkpointHolder = checkpoints;

        RaceScreenBuilder::Build(scene);
        SceneObject* cameraObject = scene.CreateSceneObject("Main Camera");
        auto* camera = cameraObject->AddComponent<FollowCamera>();

        SceneObject* managerObject = scene.CreateSceneObject("GameManager");
        auto* manager = managerObject->AddComponent<GameManager>();
        manager->vehicleCameraController = camera;
        SceneObject* playerStart = scene.CreateSceneObject("PlayerStart");
        playerStart->transform().SetPosition({0, 1, 0});
        manager->playerStartPos = playerStart;
        // The bots share this paint while the player has one of its own, so a change to the
        // player's material leaves the bots' alone.
        auto paint = std::make_shared<Material>();
        auto playerPaint = std::make_shared<Material>();
        SceneObject* player = Car(scene, "sport_1", "Player", playerPaint);
        // The circuit belongs to the scene and not to the car, so it is wired up here for the
        // player and in the loop for each bot.
        player->GetComponent<WaypointProgressTracker>()->circuit = circuit;
        manager->playerCars.emplace_back(player);
        for (int i = 0; i < bots; ++i) {
            SceneObject* start = scene.CreateSceneObject("BotStart" + std::to_string(i));
            // Bots stand ahead of the player, alternating sides, 6 m between rows: bot 0 at (4, 1,
            // 6), bot 1 at (-4, 1, 12), bot 2 at (4, 1, 18). A fifth bot would start at z = 30,
            // level with the first checkpoint.
            start->transform().SetPosition({static_cast<float>(i % 2 == 0 ? 4 : -4), 1, 6.0f * static_cast<float>(i + 1)});
            // One start and one car are added per pass, so entry i of carsPos and entry i of
            // botCars belong to the same bot.
            manager->carsPos.emplace_back(start);
            SceneObject* bot = Car(scene, "bot" + std::to_string(i), "Bot", paint);
            bot->GetComponent<WaypointProgressTracker>()->circuit = circuit;
            manager->botCars.emplace_back(bot);
        }
        manager->touchControl = scene.CreateSceneObject("TouchControl");
        manager->touchControl->SetActive(false);
        return *manager;
    }

protected:
    // Open to derived fixtures, which may write a Save.txt of their own here before calling
    // LoadRace.
    std::filesystem::path dataDir;
};
