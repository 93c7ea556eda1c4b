#include "scenes/RaceLevelScene.h"

#include "ads/GoogleAdMoneyReward.h"
#include "ads/GoogleInterstitialAd.h"
#include "ads/GoogleRewarded.h"
#include "ads/OnLevelLoadAd.h"
#include "ads/RewardedNitro.h"
#include "ads/RewardedRocket.h"
#include "ads/RewardedShield.h"
#include "analytics/AnalyticsReporter.h"
#include "economy/CarCatalog.h"
#include "economy/Money.h"
#include "economy/SaveManager.h"
#include "garage/Shop.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Check.h"
#include "vehicle/CameraSightLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/Finish.h"
#include "race/FinishPositionController.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "race/GhostCar.h"
#include "race/GhostRecorder.h"
#include "race/GhostRun.h"
#include "race/Level.h"
#include "race/LevelManager.h"
#include "race/RaceCars.h"
#include "economy/PreferenceKeys.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Preferences.h"
#include "scenes/CarTemplates.h"
#include "scenes/PowerUpTemplates.h"
#include "scenes/RaceScreenBuilder.h"
#include "scenes/RaceScreenLayout.h"
#include "scenes/ScreenNames.h"
#include "scenes/SharedMap.h"
#include "scenes/UiPictures.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/track/TrackBuilder.h"
#include "tracking/RaceManager.h"
#include "ui/UIInstaller.h"
#include "ui/UIManager.h"
#include "vehicle/CameraFolower.h"
#include "vehicle/Car.h"
#include "vehicle/LensFlareBlocker.h"
#include "vehicle/TouchScreenController.h"

namespace {
constexpr float kMarkerHeight = 8.0f;
constexpr float kMarkerDepth = 2.0f;
constexpr float kSpeedLinesAhead = 40.0f;

RaceManager& AddRaceManager(Scene& scene, const BuiltTrack& track, const LevelData& level) {
    SceneObject* holder = scene.CreateSceneObject("RaceManager");
    holder->SetTag(Tag::kRaceManager);
    auto* race = holder->AddComponent<RaceManager>();
    SceneObject* marker = scene.CreateTemplate("CheckpointMarker");
    auto* volume = marker->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    // Wider than the road so a car on the wall still passes through it.
    volume->SetSize({level.roadWidth + 4.0f, kMarkerHeight, kMarkerDepth});
    volume->SetCenter({0, kMarkerHeight * 0.5f, 0});
    race->cp = marker;
    race->checkpointHolder = track.checkpointsHolder;
    return *race;
}

// Small white flecks rushing at the camera from the vanishing point and fanning out of view, in
// the camera's own space so they keep pace with it. They set off kSpeedLinesAhead units out from
// a disc of radius 4, leaning out up to 35 degrees, at 40 units a second; living 0.8 s they die
// at least 8 units out, before they could cross the car 6.5 units ahead. The car's acceleration
// controller sets the rate to its speed, so there are none at rest.
void AddSpeedLines(SceneObject& holder) {
    holder.transform().SetLocalPosition({0.0f, 0.0f, kSpeedLinesAhead});
    holder.transform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* lines = holder.AddComponent<ParticleSystem>();
    lines->main = {.duration = 1.0f, .loop = true, .playOnAwake = true, .startLifetime = 0.8f, .startSpeed = 40.0f,
                   .startSize = 0.12f, .startColor = {1.0f, 1.0f, 1.0f, 0.7f}, .gravityModifier = 0.0f,
                   .maxParticles = 200, .simulationSpace = ParticleSystemSimulationSpace::Local};
    lines->emission.rateOverTime = 0.0f;
    lines->shape = {.shapeType = ParticleSystemShapeType::Cone, .angle = 35.0f, .radius = 4.0f};
}

FollowCamera& AddCamera(Scene& scene) {
    SceneObject* cameraObject = scene.CreateSceneObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 4000.0f;
    // Physics queries pass through triggers from the first frame of the race.
    cameraObject->CreateChild("LensFlare")->AddComponent<LensFlareBlocker>();
    cameraObject->CreateChild("ScreenEffects");
    // The car's acceleration controller takes the camera's third child for its speed lines.
    AddSpeedLines(*cameraObject->CreateChild("SpeedLines"));
    cameraObject->AddComponent<CameraFolower>();
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    // After the follow camera, so it sees where the camera stands this frame.
    cameraObject->AddComponent<CameraSightLine>();
    return *follow;
}

// The car shop on the race screen shows the catalogue's cars on the player's start and turns
// the race camera to them.
void StockShop(const UIManager& screen, Scene& scene, const CarCatalog& catalog, FollowCamera& camera) {
    Shop* shop = screen.sceneObject().GetComponentInChildren<Shop>(true);
    CHECK_OR_RETURN(shop);
    shop->showroomCars = CarTemplates::BuildShowroomCars(scene, catalog);
    shop->cameraFolower = camera.sceneObject().GetComponent<CameraFolower>();
}

// One bot template per start, the ordinary shop models in turn.
std::vector<Ref<SceneObject>> BuildBots(Scene& scene, const CarCatalog& catalog, size_t count,
                                       WaypointCircuit* circuit) {
    std::vector<Ref<SceneObject>> bots;
    for (size_t i = 0; i < count; ++i) {
        SceneObject* bot = CarTemplates::BuildBotCar(scene, catalog.cars[i % catalog.cars.size()]);
        bot->GetComponent<WaypointProgressTracker>()->circuit = circuit;
        // Off the road's layer, so the shield can pass through bots and still ride the road.
        bot->SetLayerRecursively(PhysicsLayer::kFirstBot);
        // Counted for places at the finish line.
        bot->AddComponent<Car>();
        bots.emplace_back(bot);
    }
    return bots;
}

Finish& AddFinish(const BuiltTrack& track) {
    auto* finish = track.finish->AddComponent<Finish>();
    for (const Ref<SceneObject>& slot : track.finishSlots)
        finish->positions.emplace_back(slot->AddComponent<FinishPositionController>());
    finish->moveTo = &track.cameraMoveTo->transform();
    finish->lookAt = &track.cameraLookAt->transform();
    return *finish;
}

// On a level with coins the place screen's continue goes by the new-car offer to the level-done
// screen, whose bonus choices end the level; without coins it ends the level at once.
void WireContinue(UIManager& screen, bool hasCoins) {
    if (!hasCoins) return;
    UiEvent& onClick =
        ScreenNames::Of(screen.sceneObject()).Find<UI::Button>(RaceScreenLayout::PlaceScreen::kContinue)->onClick;
    onClick.RemoveAllListeners();
    onClick.AddListener(screen, &UIManager::ShowLevelIsDone);
    onClick.AddListener(screen, &UIManager::ShowNewCar);
}

// The level-done screen's two bonus choices are the race controller's.
void WireCoinBonuses(const UIManager& screen, GameManager& manager) {
    const ScreenNames& names = ScreenNames::Of(screen.sceneObject());
    names.Find<UI::Button>(RaceScreenLayout::LevelDone::kManyCoins)
        ->onClick.AddListener(manager, &GameManager::OnGrabMoreCoins);
    names.Find<UI::Button>(RaceScreenLayout::LevelDone::kLessCoins)
        ->onClick.AddListener(manager, &GameManager::OnGrabLessCoins);
}

std::string& BuildError() {
    // Never destroyed: read by systems that may outlive other statics at exit.
    static std::string& error = *new std::string;
    return error;
}

const bool kStaticsReset = Engine::AddResetHook([] { BuildError().clear(); });

// The ghost's wheels ride on what the player's wheels (on the default layer) ride on, all but
// the cars: the road, its ramps and decorations, the traps.
void SetGhostLayers() {
    for (int layer = 0; layer < 32; ++layer) {
        const bool car = (layer >= PhysicsLayer::kFirstBot && layer <= PhysicsLayer::kPlayer) ||
                         layer == PhysicsLayer::kShield || layer == PhysicsLayer::kShieldLeaving ||
                         layer == PhysicsLayer::kGhost;
        Physics::IgnoreLayerCollision(PhysicsLayer::kGhost, layer, car || Physics::GetIgnoreLayerCollision(0, layer));
    }
}

// The recorder of this race's run, and from the second race of a level on, unless the settings
// panels have it turned off, the ghost of the best finished one at the player's start. After the
// touch controller, so both see the race start in the frame it starts.
void AddGhost(Scene& scene, int levelNumber, const CarCatalog& catalog, const BuiltTrack& track,
              float maxTurnOffset) {
    const std::vector<InputRecording::Fingerprint> data =
        GhostRun::DataFingerprints(LevelLoader::PathOf(levelNumber), CarCatalog::DefaultPath());
    auto* recorder = scene.CreateSceneObject("GhostRecorder")->AddComponent<GhostRecorder>();
    recorder->level = levelNumber;
    recorder->data = data;
    if (Preferences::GetInt(PreferenceKeys::kGhost, 1) == 0) return;
    std::optional<GhostRun> best = GhostRun::Load(levelNumber, data);
    if (!best) return;
    const std::vector<CarModel> models = catalog.allCars();
    const auto model = std::find_if(models.begin(), models.end(),
                                    [&](const CarModel& m) { return m.m_carName == best->car; });
    if (model == models.end()) {
        Debug::LogWarning("the best run of level " + std::to_string(levelNumber) + " drove '" + best->car +
                          "', a car this build does not have; it has no ghost");
        return;
    }
    SetGhostLayers();
    SceneObject* ghostModel = CarTemplates::BuildGhostCar(scene, *model, best->torque, best->topSpeed, best->wheelStiffness);
    ghostModel->GetComponent<WaypointProgressTracker>()->circuit = track.circuit;
    const Transform& start = track.playerStart->transform();
    SceneObject* ghost = Instantiate(*ghostModel, start.position(), start.rotation());
    auto* driver = ghost->AddComponent<GhostCar>();
    driver->routeTarget = ghost->transform().Find(CarTemplates::kRouteTarget);
    driver->maxTurnOffset = maxTurnOffset;
    driver->level = levelNumber;
    driver->Play(std::move(*best));
    RaceCars::Hold(*ghost);
}

// The race's advert offers. The settings panel's restart goes through an interstitial advert.
void AddAdverts(Scene& scene, const UIManager& screen) {
    SceneObject* offers = scene.CreateSceneObject("RewardedOffers");
    offers->AddComponent<GoogleRewarded>();
    offers->AddComponent<GoogleAdMoneyReward>();
    offers->AddComponent<RewardedNitro>();
    offers->AddComponent<RewardedRocket>();
    offers->AddComponent<RewardedShield>();
    // On an object of its own: it moves to the objects kept across scene changes.
    scene.CreateSceneObject("InterstitialAd")->AddComponent<GoogleInterstitialAd>();
    auto* restart = scene.CreateSceneObject("OnLevelLoadAd")->AddComponent<OnLevelLoadAd>();
    if (auto* button = ScreenNames::Of(screen.sceneObject()).Find<UI::Button>(RaceScreenLayout::Settings::kRestart)) {
        UiEvent& onClick = button->onClick;
        onClick.RemoveAllListeners();
        onClick.AddListener(*restart, &OnLevelLoadAd::ShowInterstitial);
    }
}
}  // namespace

const std::string& RaceLevelScene::buildError() { return BuildError(); }

void RaceLevelScene::Build(Scene& scene, int levelNumber) {
    BuildError().clear();
    const LevelLoadResult loaded = LevelLoader::Load(LevelLoader::PathOf(levelNumber));
    if (!loaded.level) {
        Debug::LogError(loaded.error);
        BuildError() = loaded.error;
        return;
    }
    const CarCatalogResult cars = CarCatalog::Load(CarCatalog::DefaultPath());
    if (!cars.catalog) {
        Debug::LogError(cars.error);
        BuildError() = cars.error;
        return;
    }
    const LevelData& level = *loaded.level;
    const CarCatalog& catalog = *cars.catalog;
    scene.AddTag(Tag::kBot);
    scene.AddTag(Tag::kRaceManager);

    const BuiltTrack track = BuildTrack(scene, level);
    scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
    scene.CreateSceneObject("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
    scene.CreateSceneObject("LevelManager")->AddComponent<LevelManager>();
    AddRaceManager(scene, track, level);
    FollowCamera& camera = AddCamera(scene);
    const UIInstaller& screen = RaceScreenBuilder::Build(scene);

    SharedMap::Register();
    SceneObject* levelObject = scene.CreateSceneObject("Level");
    auto* levelInfo = levelObject->AddComponent<Level>();
    levelInfo->hasCoins = level.hasCoins;
    levelInfo->SetHasHearts(level.hasHearts);
    levelInfo->startPoint = &track.playerStart->transform();
    levelInfo->shopPoint = &track.shopPoint->transform();
    levelInfo->waypointCircuit = track.circuit;
    levelInfo->finish = &AddFinish(track);
    for (const Ref<SceneObject>& start : track.botStarts) levelInfo->carsPos.emplace_back(&start->transform());

    SceneObject* wallets = scene.CreateSceneObject("Wallets");
    auto* coins = wallets->AddComponent<Money>(Money::MoneyType::Coins, 0, true);
    auto* coinsOnLevel = wallets->AddComponent<Money>(Money::MoneyType::CoinsOnLevel, 0, false);

    SceneObject* controller = scene.CreateSceneObject("GameManager");
    auto* manager = controller->AddComponent<GameManager>();
    manager->sceneIndex = levelNumber;
    manager->moneyForLevel = level.moneyForLevel;
    manager->hasCoins = level.hasCoins;
    manager->hasHearts = level.hasHearts;
    manager->money = coins;
    manager->coinsOnLevel = coinsOnLevel;
    manager->vehicleCameraController = &camera;
    manager->playerStartPos = track.playerStart;
    manager->shopPoint = track.shopPoint;
    manager->finish = track.finish;
    manager->carsPos = track.botStarts;
    manager->playerCars = CarTemplates::BuildAllPlayerCars(scene, catalog);
    for (const Ref<SceneObject>& car : manager->playerCars)
        car->GetComponent<WaypointProgressTracker>()->circuit = track.circuit;
    manager->botCars = BuildBots(scene, catalog, track.botStarts.size(), track.circuit.get());
    for (const CarModel& model : catalog.uniqueCars)
        manager->uniqueCarSprites.push_back(
            std::make_shared<Sprite>(UiPictures::CarSide(model.m_carName, model.m_currentCarColor)));
    PowerUpTemplates::Build(scene, *manager);
    PowerUpTemplates::SetShieldLayers();
    WireCoinBonuses(*screen._uiManager, *manager);
    WireContinue(*screen._uiManager, level.hasCoins);
    StockShop(*screen._uiManager, scene, catalog, camera);
    AddAdverts(scene, *screen._uiManager);
    // Built hidden; a level that counts hearts shows all three from the start.
    screen._uiManager->ShowHearts(level.hasHearts);
    // The touch steering runs from the start: its first touch is what starts the race.
    manager->touchControl = scene.CreateSceneObject("TouchControl");
    auto* touch = manager->touchControl->AddComponent<TouchScreenController>();
    // A full drag aims a car's width inside the road's edge.
    touch->maxTurnOffset = level.roadWidth * 0.5f - 2.0f;
    AddGhost(scene, levelNumber, catalog, track, touch->maxTurnOffset);
}
