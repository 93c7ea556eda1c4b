#include "race/GameManager.h"

#include "ads/AdsServiceProvider.h"

#include "ads/GoogleAdMoneyReward.h"
#include "ads/GoogleRewarded.h"
#include "ads/RewardedNitro.h"
#include "ads/RewardedRocket.h"
#include "ads/RewardedShield.h"
#include "analytics/AnalyticsReporter.h"
#include "economy/Money.h"
#include "economy/MoneyText.h"
#include "economy/PreferenceKeys.h"
#include "economy/SaturatedAdd.h"
#include "economy/SaveManager.h"
#include "garage/Shop.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "race/BotDifficulty.h"
#include "race/GameConstants.h"
#include "race/LevelProgression.h"
#include "race/PowerUpStock.h"
#include "race/RocketTarget.h"
#include "race/RaceOutcome.h"
#include "race/StartCounter.h"
#include "track/PathFollower.h"
#include "track/RocketController.h"
#include "track/ShieldScript.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "tracking/RaceManager.h"
#include "ui/GotMoneyCounter.h"
#include "ui/UIManager.h"
#include "vehicle/CarPathController.h"
#include "vehicle/InputSystem.h"

#include <algorithm>

namespace {
const bool kStaticsReset = Engine::AddResetHook([] {
    GameManager::inst = {};
    GameManager::carCount = 0;
});
}  // namespace

namespace {

void Hold(SceneObject& car) {
    if (auto* body = car.GetComponent<Rigidbody>())
        body->SetConstraints(FrozenAxes::FreezePositionX | FrozenAxes::FreezePositionZ);
}

void Release(SceneObject& car) {
    if (auto* body = car.GetComponent<Rigidbody>()) body->SetConstraints(FrozenAxes::None);
}

// The button's first child is the stock badge with the count, its second the advert offer.
void ShowBadge(SceneObject* button, bool stockShown, int stock) {
    if (!button || button->transform().childCount() < 2) return;
    SceneObject& badge = button->transform().GetChild(0).sceneObject();
    badge.SetActive(stockShown);
    if (auto* label = badge.GetComponentInChildren<UI::Text>(true)) label->text = std::to_string(stock);
    button->transform().GetChild(1).sceneObject().SetActive(!stockShown);
}

void ShowStock(SceneObject* button, PowerUpStock::PowerUp powerUp) {
    const int stock = PowerUpStock::Count(powerUp);
    ShowBadge(button, stock > 0, stock);
}

// The offer at zero stock belongs to the adverts; a scene without it offers nothing.
template <class Offer>
void ShowOffer(void (Offer::*show)(), const char* name) {
    if (Offer* offer = FindComponent<Offer>())
        (offer->*show)();
    else
        Debug::LogWarning(std::string("GameManager: no ") + name + " in the scene; no advert is offered");
}
}  // namespace

void GameManager::Construct(UIManager* manager) {
    _uiManager = manager;
}

void GameManager::Awake() {
    inst = this;
    savemanager = FindComponent<SaveManger::SaveManager>();
    checkpointsHolder = SceneObject::Find("CheckpointsHolder");
    // Reading here also recovers a broken save before the start sequence needs it.
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    if (AnalyticsReporter::instance) AnalyticsReporter::instance->LevelStartEvent(save.lvlCount);
}

void GameManager::Start() {
    // Power-up buttons.
    nitroButton = &_uiManager->nitroboosterButton->sceneObject();
    rocketButton = &_uiManager->rocketButton->sceneObject();
    shieldButton = &_uiManager->invisibilityButton->sceneObject();
    ShowStock(nitroButton.get(), PowerUpStock::PowerUp::Nitro);
    ShowStock(shieldButton.get(), PowerUpStock::PowerUp::Shield);
    ShowStock(rocketButton.get(), PowerUpStock::PowerUp::Rocket);

    // Difficulty.
    const SaveManger::SaveState progress = savemanager->ReadSaveFromJson();
    botsDifficultyFactor = BotDifficulty::Factor(progress.lvlCount);

    if (SceneObject* holder = SceneObject::FindWithTag(Tag::kRaceManager)) raceManager = holder->GetComponent<RaceManager>();
    Time::timeScale = kRaceTimeScale;
    carCloneList.clear();
    StartCounter::carsIsStart = false;

    // Bots, all tuned alike.
    for (size_t i = 0; i < carsPos.size(); ++i) {
        if (i >= botCars.size() || !botCars[i]) {
            // Scene data short of bot templates: race the bots that have one rather than crash.
            Debug::LogError("GameManager: no bot template for start position " + std::to_string(i) +
                            "; that start stays empty");
            continue;
        }
        carClone = botCars[i];
        if (auto* renderer = carClone->GetComponentInChildren<MeshRenderer>())
            if (auto paint = renderer->sharedMaterial()) {
                const Color c = Random::ColorHSV(0, 1, 0, 1, 0, 1, 1, 1);
                paint->color = {c.r, c.g, c.b, c.a};
            }
        auto* controller = carClone->GetComponent<VehicleController>();
        controller->topSpeed = BotDifficulty::TopSpeed(botsDifficultyFactor);
        controller->fullTorqueOverAllWheels = BotDifficulty::Torque(botsDifficultyFactor);
        const Transform& start = carsPos[i]->transform();
        SceneObject* clone = Instantiate(*carClone, start.position(), start.rotation());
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
    const SceneObject& spawned = currentCar->sceneObject();
    auto entry = std::find_if(save.m_carsStats.begin(), save.m_carsStats.end(),
                              [&](const auto& s) { return s.m_carName == save.currentCarName; });
    if (entry == save.m_carsStats.end()) {
        Debug::LogError("save has no stats for car '" + save.currentCarName + "'; the car keeps its own tuning");
    } else {
        Debug::Log(save.currentCarName);
        auto* controller = spawned.GetComponent<VehicleController>();
        controller->fullTorqueOverAllWheels = entry->m_engineTorque;
        controller->topSpeed = entry->m_topSpeed;
        for (const Ref<WheelCollider>& wheel : controller->wheelColliders)
            if (wheel) wheel->sidewaysFriction.stiffness = entry->m_wheelStiffness;
        if (auto* renderer = spawned.GetComponentInChildren<MeshRenderer>()) {
            const Color& c = entry->m_carColor;
            renderer->material().color = {c.r, c.g, c.b, c.a};
        }
    }

    _uiManager->ShowStart();
    if (raceManager)
        raceManager->FindAllCars();
    else
        Debug::LogError("GameManager: no object tagged 'RaceManager' with a RaceManager; places are not tracked");
    for (const Ref<SceneObject>& bot : carCloneList)
        if (auto* driver = bot->GetComponent<AiDriver>()) driver->SetEnabled(false);
}

void GameManager::InitCar() {
    auto named = std::find_if(playerCars.begin(), playerCars.end(),
                              [&](const Ref<SceneObject>& t) { return t && t->name == savedCarName; });
    if (named == playerCars.end()) {
        // A save naming a car this build does not have: race the first model rather than crash.
        Debug::LogError("no car model named '" + savedCarName + "'; racing '" + playerCars.front()->name + "' instead");
        named = playerCars.begin();
    }
    SceneObject* clone = Instantiate(**named);
    const Transform& start = playerStartPos->transform();
    auto* body = clone->GetComponent<Rigidbody>();
    if (body) body->SetPosition(start.position());
    clone->transform().SetPosition(start.position());
    if (body) body->SetRotation(start.rotation());
    clone->transform().SetRotation(start.rotation());
    clone->SetLayer(PhysicsLayer::kPlayer);
    clone->SetActive(true);
    currentCar = clone->GetComponent<CarCollition>();
    currentCarId = (*named)->name;
    if (vehicleCameraController) vehicleCameraController->target = &clone->transform();
    Hold(*clone);
}

void GameManager::StartGame() {
    gameStarted = true;
    for (const Ref<SceneObject>& bot : carCloneList) {
        if (auto* driver = bot->GetComponent<AiDriver>()) driver->SetEnabled(true);
        Release(*bot);
    }
    if (currentCar) Release(currentCar->sceneObject());
    if (touchControl) touchControl->SetActive(true);
}

void GameManager::ChangeCar(const std::string& id, bool instatiate) {
    if (currentCar) Destroy(&currentCar->sceneObject());
    if (currentShopCar) Destroy(&currentShopCar->sceneObject());
    currentCar = nullptr;
    currentShopCar = nullptr;
    if (!instatiate) return;
    Preferences::SetString(PreferenceKeys::kCurrentCar, id);
    // The next start spawns the save's current car, so the chosen car becomes it, owned.
    const auto model = std::find_if(playerCars.begin(), playerCars.end(),
                                    [&](const Ref<SceneObject>& t) { return t && t->name == id; });
    if (model == playerCars.end()) {
        Debug::LogError("GameManager: no car model named '" + id + "'; the next race keeps the saved car");
        return;
    }
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    savemanager->SaveData(nullptr, id, **model, save.m_money);
}

void GameManager::CancelShop() {
    if (currentShopCar) Destroy(&currentShopCar->sceneObject());
    if (currentCar) currentCar->sceneObject().SetActive(true);
}

void GameManager::SkipLevel() { SceneManager::LoadScene(AdvanceLevel(moneyForLevel)); }

void GameManager::CalculateMoneyForPlace(int pos) { moneyForLevel = RaceOutcome::MoneyForPlace(moneyForLevel, pos); }

void GameManager::OnWin() {
    // The finish and the level-done screen both ask; a race offers a car once at most.
    if (!offeredUniqueCar.empty()) return;
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    GotMoneyCounter* counter = GotMoneyCounter::instance.get();
    if (!counter || !_uiManager) return;
    const RaceOutcome::UniqueCarOffer offer =
        RaceOutcome::OfferUniqueCar(uniqueCars, save.uniqueCars, counter->IsOdd(), counter->currentCarCount);
    counter->currentCarCount = offer.cursor;
    if (offer.car.empty()) return;
    offeredUniqueCar = offer.car;
    _uiManager->ShowUniqueCaPanel(UniqueCarPicture(offer.car));
}

Sprite GameManager::UniqueCarPicture(const std::string& id) const {
    for (const std::shared_ptr<Sprite>& sprite : uniqueCarSprites)
        if (sprite && sprite->name() == id) return *sprite;
    Debug::LogError("GameManager: no picture named '" + id + "' among uniqueCarSprites; the offer shows none");
    return Sprite();
}

void GameManager::ContinueOnWin() {
    Debug::Log("OnWin");
    won = true;
    // The screen's choices stay live until the level moves on; one ending is enough.
    if (levelEnding_) return;
    levelEnding_ = true;
    CallAfter([this] { OnLevelDone(); }, kContinueDelay);
    InputSystem::SetVert(-1.0f);
}

void GameManager::OnLevelDone() {
    Debug::Log("OnLevelDone");
    if (AnalyticsReporter::instance)
        AnalyticsReporter::instance->LevelEndEvent(savemanager->ReadSaveFromJson().lvlCount);
    LoadNextLevel();
}

void GameManager::LoadNextLevel() {
    AdvanceLevel(moneyForLevel);
    SceneManager::LoadScene(SceneIndex::kGarage);
}

int GameManager::AdvanceLevel(int credited) {
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    const LevelProgression::Level next = LevelProgression::Next(save.lvlIndex, save.lvlCount);
    savemanager->SaveData(next.lvlIndex, credited, next.lvlCount, next.reversed);
    return next.lvlIndex;
}

void GameManager::LoadGarage() {
    if (AnalyticsReporter::instance) AnalyticsReporter::instance->EnterGarageEvent();
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    savemanager->SaveData(SceneManager::GetActiveScene().buildIndex(), 0, save.lvlCount, save.reversed);
    Time::timeScale = kRaceTimeScale;
    SceneManager::LoadScene(SceneIndex::kGarage);
}

void GameManager::RestartLevel() { SceneManager::LoadScene(SceneManager::GetActiveScene().name()); }

// The race screen's skip: the level counts as done, without its money.
void GameManager::MarklevelAsDone() { AdvanceLevel(0); }

void GameManager::GetMoreMoney() {
    if (auto* offer = FindComponent<GoogleAdMoneyReward>())
        offer->ShowRewarded();
    else
        Debug::LogWarning("GameManager: this scene has no rewarded money offer; no advert is shown");
}

void GameManager::RewardedMoney() {
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    const int offered = MoreMoneyOffer();
    savemanager->SaveData(sceneIndex, offered, save.lvlCount, save.reversed);
    CHECK_OR_RETURN(_uiManager);
    if (_uiManager->GetMoreMoneyButton) _uiManager->GetMoreMoneyButton->SetActive(false);
    _uiManager->UpdateMoneyText(moneyForLevel, SaturatedAdd(moneyForLevel, offered));
}

int GameManager::MoreMoneyOffer() const { return RaceOutcome::MoreMoneyOffer(moneyForLevel); }

void GameManager::GetUniqueCar() {
    if (auto* offer = FindComponent<GoogleRewarded>())
        offer->ShowCarAd();
    else
        Debug::LogWarning("GameManager: this scene has no rewarded unique-car offer; no advert is shown");
}

void GameManager::UniqueCarRewarded() {
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    const std::string granted = RaceOutcome::UniqueCarToGrant(uniqueCars, save.uniqueCars, offeredUniqueCar);
    if (granted.empty()) return;
    Debug::Log("a");
    savemanager->SaveData(granted);
    Preferences::SetString(PreferenceKeys::kNewRewardedCar, granted);
    Preferences::SetInt(PreferenceKeys::kGotNewRewardedCar, 1);
    if (_uiManager) _uiManager->CloseRewardedAdPanel();
    LoadNextLevel();
}

int GameManager::CalcMoreCoins() const { return RaceOutcome::MoreCoins(coinsOnLevel ? coinsOnLevel->Amount() : 0); }

int GameManager::CalcLessCoins() const { return RaceOutcome::LessCoins(coinsOnLevel ? coinsOnLevel->Amount() : 0); }

// After the bonus the level ends as any won level does. Restarting from the start-up scene
// instead would replay this level and drop the money it paid.
// The larger bonus carries the advert's mark: it pays only for an advert watched to the end.
void GameManager::OnGrabMoreCoins() {
    if (coinBonusPaid_) return;
    AdsServiceProvider::ShowRewardedAd([self = Ref<GameManager>(this)] {
        if (!self || self->coinBonusPaid_) return;
        self->moreCoinsGrabed = true;
        self->AddCoinBonus(self->CalcMoreCoins());
        self->ContinueOnWin();
    });
}

void GameManager::OnGrabLessCoins() {
    if (coinBonusPaid_) return;
    AddCoinBonus(CalcLessCoins());
    moreCoinsGrabed = false;
    ContinueOnWin();
}

void GameManager::AddCoinBonus(int amount) {
    coinBonusPaid_ = true;
    if (money)
        money->Add(amount);
    else
        Debug::LogError("GameManager: no coin wallet; the bonus of " + std::to_string(amount) + " coins is lost");
    Preferences::SetInt(PreferenceKeys::kAddedCoins, amount);
}

void GameManager::OnCoinGrab() {
    if (coinsOnLevel) coinsOnLevel->Add(1);
}

void GameManager::ApplyNitro(SceneObject* button) {
    Fire(nitroButton, button, PowerUpStock::PowerUp::Nitro, &GameManager::StartNitro);
}

void GameManager::ShootRocket(SceneObject* button) {
    Fire(rocketButton, button, PowerUpStock::PowerUp::Rocket, &GameManager::ExecuteShooting);
}

void GameManager::ApplyInvisibility(SceneObject* button) {
    Fire(shieldButton, button, PowerUpStock::PowerUp::Shield, &GameManager::StartInvisibility);
}

void GameManager::Fire(Ref<SceneObject>& field, SceneObject* button, PowerUpStock::PowerUp powerUp,
                       Routine (GameManager::*effect)(Ref<SceneObject>)) {
    field = button;
    // One effect per button at a time: a press that gets through while it runs fires nothing.
    if (button && EffectRuns(*button)) return;
    if (!PowerUpStock::Fire(powerUp)) return OfferAdvert(powerUp);
    StartRoutine((this->*effect)(button));
    const int stock = PowerUpStock::Count(powerUp);
    ShowBadge(button, stock > 0, stock);
}

void GameManager::OfferAdvert(PowerUpStock::PowerUp powerUp) {
    switch (powerUp) {
        case PowerUpStock::PowerUp::Nitro: return ShowOffer(&RewardedNitro::ShowNitroAd, "RewardedNitro");
        case PowerUpStock::PowerUp::Rocket: return ShowOffer(&RewardedRocket::ShowRocketAd, "RewardedRocket");
        case PowerUpStock::PowerUp::Shield: return ShowOffer(&::RewardedShield::ShowShieldAd, "RewardedShield");
    }
}

void GameManager::NitroRewarded() { Reward(nitroButton, PowerUpStock::PowerUp::Nitro); }

void GameManager::RocketRewarded() { Reward(rocketButton, PowerUpStock::PowerUp::Rocket); }

void GameManager::RewardedShield() { Reward(shieldButton, PowerUpStock::PowerUp::Shield); }

void GameManager::Reward(const Ref<SceneObject>& button, PowerUpStock::PowerUp powerUp) {
    ShowBadge(button.get(), true, PowerUpStock::Reward(powerUp));
}

Routine GameManager::StartNitro(Ref<SceneObject> button) {
    if (button) button->SetActive(false);
    running_.push_back(button);
    const Ref<VehicleController> controller =
        currentCar ? currentCar->sceneObject().GetComponent<VehicleController>() : nullptr;
    if (controller) {
        controller->fullTorqueOverAllWheels += nitroPower;
        controller->topSpeed += static_cast<float>(nitroTopSpeed);
        controller->SetTrailsEnabled(true);
    }
    co_await WaitSeconds{bonusTime};
    EffectEnded(button);
    if (button) button->SetActive(true);
    if (!controller) co_return;
    controller->SetTrailsEnabled(false);
    controller->fullTorqueOverAllWheels -= nitroPower;
    controller->topSpeed -= static_cast<float>(nitroTopSpeed);
}

Routine GameManager::ExecuteShooting(Ref<SceneObject> button) {
    if (button) button->SetActive(false);
    running_.push_back(button);
    if (Rocket && currentCar) {
        const Transform& player = currentCar->transform();
        SceneObject* rocket = Instantiate(*Rocket, player.position(), player.rotation());
        if (auto* controller = rocket->GetComponent<RocketController>()) {
            const std::vector<Ref<SceneObject>> cars = raceManager ? raceManager->cars : std::vector<Ref<SceneObject>>{};
            controller->target = GetClosestEnemy(cars, currentCar->sceneObject());
            controller->player = &currentCar->transform();
        }
        auto* follower = rocket->GetComponent<PathFollower>();
        const auto* tracker = currentCar->sceneObject().GetComponent<WaypointProgressTracker>();
        if (follower && tracker) follower->progressDistance = tracker->progressDistance;
    } else {
        Debug::LogError("GameManager: no rocket template or no player car; the rocket is not launched");
    }
    co_await WaitSeconds{bonusTime};
    EffectEnded(button);
    if (button) button->SetActive(true);
}

Ref<Transform> GameManager::GetClosestEnemy(const std::vector<Ref<SceneObject>>& enemies,
                                            const SceneObject& player) const {
    const auto* playerTracker = player.GetComponent<WaypointProgressTracker>();
    std::vector<RocketTarget::Car> cars;
    cars.reserve(enemies.size());
    for (const Ref<SceneObject>& enemy : enemies) {
        const auto* cp = enemy ? enemy->GetComponent<CarCpManager>() : nullptr;
        const auto* tracker = enemy ? enemy->GetComponent<WaypointProgressTracker>() : nullptr;
        cars.push_back({enemy && enemy->CompareTag(Tag::kBot), cp && tracker && cp->isTarget,
                        tracker ? tracker->progressDistance : 0.0f,
                        enemy ? enemy->transform().position() : Vector3{}});
    }
    const int chosen = RocketTarget::Choose(cars, playerTracker ? playerTracker->progressDistance : 0.0f,
                                            transform().position());
    return chosen < 0 ? nullptr : &enemies[chosen]->transform();
}

namespace {
// The car, its children and their children: deeper parts keep their layer.
void SetLayerTwoDeep(SceneObject& root, int layer) {
    root.SetLayer(layer);
    Transform& t = root.transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        child.sceneObject().SetLayer(layer);
        for (size_t j = 0; j < child.childCount(); ++j) child.GetChild(j).sceneObject().SetLayer(layer);
    }
}
}  // namespace

Routine GameManager::StartInvisibility(Ref<SceneObject> button) {
    if (button) button->SetActive(false);
    running_.push_back(button);
    const Ref<SceneObject> player = SceneObject::FindWithTag(Tag::kPlayer);
    if (player) SetLayerTwoDeep(*player, PhysicsLayer::kShield);
    Ref<SceneObject> visual;
    if (shield && currentCar) {
        visual = Instantiate(*shield, currentCar->transform().position(), Quaternion::identity);
        if (auto* look = visual->GetComponent<ShieldScript>()) look->target = &currentCar->transform();
    }
    co_await WaitSeconds{bonusTime};
    EffectEnded(button);
    if (player) SetLayerTwoDeep(*player, PhysicsLayer::kShieldLeaving);
    if (visual) Destroy(visual.get());
    if (button) button->SetActive(true);
    Debug::Log("ok");
}

bool GameManager::EffectRuns(const SceneObject& button) const {
    return std::any_of(running_.begin(), running_.end(), [&](const Ref<SceneObject>& b) { return b.get() == &button; });
}

void GameManager::EffectEnded(const Ref<SceneObject>& button) {
    const auto it = std::find(running_.begin(), running_.end(), button);
    if (it != running_.end()) running_.erase(it);
}

bool GameManager::ShopOpen() { return Shop::inst && Shop::inst->inited; }

void GameManager::UnlockAllCars() {
    if (!Shop::inst) return;
    for (ShopItem& item : Shop::inst->shopItems) item.Unlocked(true);
}

void GameManager::InstantLose() {
    if (ShopOpen()) return;
    Debug::Log("InstantLose");
    if (hasHearts) HeartsTaken(heartLoss_.InstantFail(heartsAmount));
}

void GameManager::OnCarCollition() {
    if (ShopOpen()) return;
    Debug::Log("OnCarCollition");
    if (hasHearts) HeartsTaken(heartLoss_.Bump(heartsAmount, Time::realTime));
}

void GameManager::HeartsTaken(HeartLoss::Outcome outcome) {
    if (outcome == HeartLoss::Outcome::Nothing) return;
    Debug::Log("hearts amount " + std::to_string(heartsAmount));
    if (_uiManager) _uiManager->UpdateHearts(heartsAmount);
    if (outcome == HeartLoss::Outcome::RaceLost) OnLoose();
}

void GameManager::OnLoose() {
    Debug::Log("OnLoose");
    if (won) return;
    StopRace();
    if (_uiManager) _uiManager->ShowLevelFailed();
}

// Nothing drives on behind the level-failed screen: the cars stand where they are and the
// finger and the keys no longer reach the player's car.
void GameManager::StopRace() {
    raceStopped_ = true;
    gameStarted = false;
    if (touchControl) touchControl->SetActive(false);
    std::vector<SceneObject*> cars;
    for (const Ref<SceneObject>& bot : carCloneList)
        if (bot) cars.push_back(bot.get());
    if (currentCar) cars.push_back(&currentCar->sceneObject());
    for (SceneObject* racer : cars) {
        if (auto* driver = racer->GetComponent<AiDriver>()) driver->SetEnabled(false);
        if (auto* driver = racer->GetComponent<CarPathController>()) driver->SetEnabled(false);
        if (auto* body = racer->GetComponent<Rigidbody>()) {
            body->SetVelocity(Vector3::zero);
            body->SetAngularVelocity(Vector3::zero);
            body->SetIsKinematic(true);
        }
    }
}

void GameManager::Update() {
    if (Input::GetKey(KeyCode::D)) SkipLevel();
    if (Input::GetKeyUp(KeyCode::P)) {
        Debug::Log("+1 level");
        SceneManager::LoadScene(SceneIndex::kStartup);
    }
    if (Input::GetKeyUp(KeyCode::Slash)) SceneManager::LoadScene(SceneIndex::kStartup);
}

void GameManager::DelPres() {
    Preferences::DeleteAll();
    Debug::Log("player prefs del ok");
}

void GameManager::JumpToFinish() {
    const Vector3 above = finish->transform().position() + Vector3::up * 5.0f;
    if (auto* body = currentCar->sceneObject().GetComponent<Rigidbody>()) body->SetPosition(above);
    currentCar->transform().SetPosition(above);
}

void GameManager::SetBotsLayers() {
    for (size_t i = 0; i < carCloneList.size(); ++i) carCloneList[i]->SetLayerRecursively(PhysicsLayer::kFirstBot + static_cast<int>(i));
}
