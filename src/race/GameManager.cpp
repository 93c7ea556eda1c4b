#include "race/GameManager.h"

#include "economy/SaveManager.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarAIControl.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"
#include "race/MoneyText.h"
#include "race/StartCounter.h"
#include "tracking/CarCollition.h"
#include "tracking/RaceManager.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace {
constexpr int kPlayerCarLayer = 12;
constexpr int kOrderedLevels = 15;

void Hold(GameObject& car) {
    if (auto* body = car.GetComponent<Rigidbody>())
        body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
}

void Release(GameObject& car) {
    if (auto* body = car.GetComponent<Rigidbody>()) body->SetConstraints(RigidbodyConstraints::None);
}

// Stock > 0: the badge (first child) shows the count; none: the advert offer (second child) shows.
void ShowStock(GameObject& button, const char* key) {
    const int stock = PlayerPrefs::GetInt(key, 0);
    Transform& t = button.transform();
    if (t.childCount() < 2) return;
    GameObject& badge = t.GetChild(0).gameObject();
    GameObject& offer = t.GetChild(1).gameObject();
    if (stock > 0) {
        badge.SetActive(true);
        if (auto* text = badge.GetComponentInChildren<UI::Text>(true)) text->text = std::to_string(stock);
        offer.SetActive(false);
    } else {
        badge.SetActive(false);
        offer.SetActive(true);
    }
}
}  // namespace

void GameManager::Construct(UIManager* manager) {
    _uiManager = manager;
}

void GameManager::Awake() {
    inst = this;
    savemanager = FindObjectOfType<SaveManger::SaveManager>();
    checkpointsHolder = GameObject::Find("CheckpointsHolder");
    savemanager->ReadSaveFromJson();
}

void GameManager::Start() {
    // Power-up buttons.
    nitroButton = &_uiManager->nitroboosterButton->gameObject();
    rocketButton = &_uiManager->rocketButton->gameObject();
    shieldButton = &_uiManager->invisibilityButton->gameObject();
    ShowStock(*nitroButton, "Nitro");
    ShowStock(*shieldButton, "Shield");
    ShowStock(*rocketButton, "Rocket");

    // Difficulty.
    const SaveManger::SaveState progress = savemanager->ReadSaveFromJson();
    botsDifficultyFactor = std::clamp(static_cast<float>(progress.lvlCount) / 15.0f + 1.0f, 1.0f, 5.0f);

    if (GameObject* holder = GameObject::FindWithTag("RaceManager")) raceManager = holder->GetComponent<RaceManager>();
    Time::timeScale = 1.5f;
    carCloneList.clear();
    StartCounter::carsIsStart = false;

    // Bots, all tuned alike.
    for (size_t i = 0; i < carsPos.size(); ++i) {
        carClone = botCars.at(i);
        if (auto* renderer = carClone->GetComponentInChildren<MeshRenderer>())
            if (auto paint = renderer->sharedMaterial()) {
                const Color c = Random::ColorHSV(0, 1, 0, 1, 0, 1, 1, 1);
                paint->color = {c.r, c.g, c.b, c.a};
            }
        auto* controller = carClone->GetComponent<VehicleController>();
        controller->topSpeed = std::clamp(botsDifficultyFactor * 150.0f, 150.0f, 300.0f);
        controller->fullTorqueOverAllWheels = std::clamp(botsDifficultyFactor * 4500.0f, 4500.0f, 10000.0f);
        const Transform& start = carsPos[i]->transform();
        GameObject* clone = Instantiate(*carClone, start.position(), start.rotation());
        Hold(*clone);
        carCloneList.emplace_back(clone);
    }
    carCount = static_cast<int>(carCloneList.size());

    // Player money.
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    savedCarName = save.currentCarName;
    moneyAmount = save.m_money;
    _uiManager->coinsOnLevelCount->text = MoneyText(moneyAmount);

    InitCar();

    // Player tuning from the saved stats of the car.
    const GameObject& spawned = currentCar->gameObject();
    auto entry = std::find_if(save.m_carsStats.begin(), save.m_carsStats.end(),
                              [&](const auto& s) { return s.m_carName == save.currentCarName; });
    if (entry == save.m_carsStats.end()) {
        Debug::LogError("save has no stats for car '" + save.currentCarName + "'; the car keeps its own tuning");
    } else {
        Debug::Log(save.currentCarName);
        auto* controller = spawned.GetComponent<VehicleController>();
        controller->fullTorqueOverAllWheels = entry->m_engineTorque;
        controller->topSpeed = entry->m_topSpeed;
        for (WheelCollider* wheel : spawned.GetComponentsInChildren<WheelCollider>(true))
            wheel->sidewaysFriction.stiffness = entry->m_wheelStiffness;
        if (auto* renderer = spawned.GetComponentInChildren<MeshRenderer>()) {
            const Color& c = entry->m_carColor;
            renderer->material().color = {c.r, c.g, c.b, c.a};
        }
    }

    _uiManager->ShowStart();
    raceManager->FindAllCars();
    for (const Ref<GameObject>& bot : carCloneList)
        if (auto* driver = bot->GetComponent<CarAIControl>()) driver->SetEnabled(false);
}

void GameManager::InitCar() {
    auto named = std::find_if(playerCars.begin(), playerCars.end(),
                              [&](const Ref<GameObject>& t) { return t && t->name == savedCarName; });
    if (named == playerCars.end()) {
        // A save naming a car this build does not have: race the first model rather than crash.
        Debug::LogError("no car model named '" + savedCarName + "'; racing '" + playerCars.front()->name + "' instead");
        named = playerCars.begin();
    }
    GameObject* clone = Instantiate(**named);
    const Transform& start = playerStartPos->transform();
    auto* body = clone->GetComponent<Rigidbody>();
    if (body) body->SetPosition(start.position());
    clone->transform().SetPosition(start.position());
    if (body) body->SetRotation(start.rotation());
    clone->transform().SetRotation(start.rotation());
    clone->SetLayer(kPlayerCarLayer);
    clone->SetActive(true);
    currentCar = clone->GetComponent<CarCollition>();
    if (vehicleCameraController) vehicleCameraController->target = &clone->transform();
    Hold(*clone);
}

void GameManager::StartGame() {
    gameStarted = true;
    for (const Ref<GameObject>& bot : carCloneList) {
        if (auto* driver = bot->GetComponent<CarAIControl>()) driver->SetEnabled(true);
        Release(*bot);
    }
    Release(currentCar->gameObject());
    if (touchControl) touchControl->SetActive(true);
}

void GameManager::ChangeCar(const std::string& id, bool instatiate) {
    Destroy(&currentCar->gameObject());
    if (currentShopCar) Destroy(&currentShopCar->gameObject());
    if (instatiate) PlayerPrefs::SetString("currentCar", id);
}

void GameManager::CancelShop() {
    Destroy(&currentShopCar->gameObject());
    currentCar->gameObject().SetActive(true);
}

void GameManager::SkipLevel() {
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    if (save.lvlCount < kOrderedLevels) {
        SceneManager::LoadScene(save.lvlIndex + 1);
        savemanager->SaveData(save.lvlIndex + 1, moneyForLevel, save.lvlCount + 1, false);
        return;
    }
    const LevelDraw next = DrawLevel();
    savemanager->SaveData(next.lvlIndex, moneyForLevel, save.lvlCount + 1, next.reversed);
    SceneManager::LoadScene(next.lvlIndex);
}

GameManager::LevelDraw GameManager::DrawLevel() {
    const int index = Random::Range(1, kOrderedLevels + 1);
    return {index, Random::Range(0, 2) == 0};
}

void GameManager::Update() {
    if (Input::GetKey(KeyCode::D)) SkipLevel();
    if (Input::GetKeyUp(KeyCode::P)) {
        Debug::Log("+1 level");
        SceneManager::LoadScene(0);
    }
    if (Input::GetKeyUp(KeyCode::Slash)) SceneManager::LoadScene(0);
}

void GameManager::JumpToFinish() {
    const Vector3 above = finish->transform().position() + Vector3::up * 5.0f;
    if (auto* body = currentCar->gameObject().GetComponent<Rigidbody>()) body->SetPosition(above);
    currentCar->transform().SetPosition(above);
}

void GameManager::SetBotsLayers() {
    for (size_t i = 0; i < carCloneList.size(); ++i) carCloneList[i]->SetLayerRecursively(7 + static_cast<int>(i));
}
