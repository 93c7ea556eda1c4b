#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CarCollition;
class FollowCamera;
class Money;
class RaceManager;
class UIManager;
class WaypointCircuit;
namespace SaveManger {
class SaveManager;
}

// The race scene's controller: spawns and tunes the cars, holds them until the first touch,
// and is the one entry point other race components reach through GameManager::inst.
class GameManager : public Behaviour<GameManager> {
public:
    Ref<GameObject> shield;
    bool gameStarted = false;
    std::vector<std::shared_ptr<Sprite>> uniqueCarSprites;
    std::vector<std::string> uniqueCars{"car11", "car12", "car13", "car14", "car15", "car16", "car17", "car18"};
    bool reverseTrack = false;
    Ref<SaveManger::SaveManager> savemanager;
    int moneyForLevel = 100;
    float botsDifficultyFactor = 0.0f;
    int sceneIndex = 0;
    Ref<GameObject> shopPoint;
    Ref<GameObject> playerStartPos;
    Ref<GameObject> reversePlayerStartPos;
    std::vector<Ref<GameObject>> carsPos;
    std::vector<Ref<GameObject>> reverseCarPos;
    Ref<GameObject> finish;
    Ref<GameObject> reverseFinish;
    float bonusTime = 12.0f;
    int nitroTopSpeed = 75;
    float nitroPower = 8000.0f;
    Ref<GameObject> Rocket;
    bool hasHearts = false;
    int heartsAmount = 3;
    int collectedCoins = 0;
    Ref<Money> money;
    int moneyAmount = 0;
    static inline Ref<GameManager> inst;
    Ref<GameObject> checkpointsHolder;
    Ref<CarCollition> currentCar;
    Ref<CarCollition> currentShopCar;
    bool won = false;
    Ref<GameObject> rocketButton;
    Ref<GameObject> shieldButton;
    Ref<GameObject> nitroButton;
    Ref<GameObject> touchControl;
    std::vector<Ref<GameObject>> playerCars;
    std::vector<Ref<GameObject>> botCars;
    std::string currentCarId;
    std::string currentCarInShop;
    std::array<std::string, 4> wheelHub{"WheelHubFrontRight", "WheelHubFrontLeft", "WheelHubRearLeft",
                                        "WheelHubRearRight"};
    std::array<std::string, 4> wheelMesh{"FR", "FL", "RL", "RR"};
    Ref<GameObject> car;
    std::vector<Ref<GameObject>> carCloneList;
    Ref<GameObject> carClone;
    static inline int carCount = 0;
    bool hasCoins = false;
    Ref<Money> totalCoins;
    Ref<Money> coinsOnLevel;
    Ref<FollowCamera> vehicleCameraController;
    std::vector<Ref<GameObject>> lvls;
    Ref<WaypointCircuit> waypointCircuit;
    std::vector<Ref<WaypointCircuit>> waypointCircuitsList;
    std::vector<Ref<Transform>> transformsWayP;
    Ref<UIManager> _uiManager;
    std::string savedCarName;
    Ref<RaceManager> raceManager;
    bool moreCoinsGrabed = false;

    void Construct(UIManager* manager);
    void Awake() override;
    void Start() override;
    void Update() override;

    void InitCar();
    void StartGame();
    void ChangeCar(const std::string& id, bool instatiate);
    void CancelShop();
    // Development key D: advances the level and loads it directly.
    void SkipLevel();

private:
    struct LevelDraw {
        int lvlIndex;
        bool reversed;
    };
    // From the fifteenth level on, levels come at random, each possibly reversed.
    static LevelDraw DrawLevel();
    void JumpToFinish();
    void SetBotsLayers();
};
