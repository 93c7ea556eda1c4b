/*
 * Runs one race from scene load to the exit into the garage or the next level. Awake publishes the
 * instance and finds the save manager. Start then reads the save, spawns and tunes the cars and
 * keeps the bots undriven until StartGame releases them. A win reaches LoadNextLevel, where
 * AdvanceLevel writes the next level and the level money to the save, while lost hearts lead
 * through HeartsTaken to OnLoose, which stops the cars. The three power-ups share one path, Fire,
 * and powerUps_ runs their effects. Construct has to come before Start, which uses _uiManager from
 * its first line.
 */
#include "race/GameManager.h"

#include "ads/AdsServiceProvider.h"
#include "ads/GoogleAdMoneyReward.h"
#include "ads/GoogleRewarded.h"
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
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "race/BotDifficulty.h"
#include "race/GameConstants.h"
#include "race/LevelProgression.h"
#include "race/NitroRun.h"
#include "race/RaceCars.h"
#include "race/RaceOutcome.h"
#include "race/RocketShot.h"
#include "race/ShieldRun.h"
#include "race/StartCounter.h"
#include "tracking/CarCollition.h"
#include "tracking/RaceManager.h"
#include "ui/GotMoneyCounter.h"
#include "ui/UIManager.h"
#include "vehicle/InputSystem.h"

#include <algorithm>

namespace {
// Both members are static, so they do not go away with a controller object; the hook puts them
// back to their starting values when the engine runs its reset hooks. The constant exists so that
// the registration happens during static initialisation.
const bool kStaticsReset = Engine::AddResetHook([] {
    GameManager::inst = {};
    GameManager::carCount = 0;
});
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
    PowerUpButtons::ShowStock(nitroButton.get(), PowerUpStock::PowerUp::Nitro);
    PowerUpButtons::ShowStock(shieldButton.get(), PowerUpStock::PowerUp::Shield);
    PowerUpButtons::ShowStock(rocketButton.get(), PowerUpStock::PowerUp::Rocket);

    // Difficulty.
    const SaveManger::SaveState progress = savemanager->ReadSaveFromJson();
    // Has to be known before SpawnBots below, which takes it as an argument.
    botsDifficultyFactor = BotDifficulty::Factor(progress.lvlCount);

    if (SceneObject* holder = SceneObject::FindWithTag(Tag::kRaceManager)) raceManager = holder->GetComponent<RaceManager>();
    // The time scale and carsIsStart are static state, so a value left by an earlier scene would
    // carry into this race unless both are set again here.
    Time::timeScale = kRaceTimeScale;
    StartCounter::carsIsStart = false;

    carCloneList = RaceCars::SpawnBots(botCars, carsPos, botsDifficultyFactor);
    // Counts the bots alone; the player's car is spawned later and is not included.
    carCount = static_cast<int>(carCloneList.size());

    // Player money.
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    // InitCar picks the player's model by this name, so it must be set before that call.
    savedCarName = save.currentCarName;
    moneyAmount = save.m_money;
    _uiManager->coinsOnLevelCount->text = MoneyText(moneyAmount);

    // InitCar sets currentCar, which the tuning on the next line dereferences. Both come before
    // FindAllCars, so the bots and the player's car exist by the time the race manager looks for
    // them.
    InitCar();
    RaceCars::Tune(currentCar->sceneObject(), save);

    _uiManager->ShowStart();
    if (raceManager)
        raceManager->FindAllCars();
    else
        Debug::LogError("GameManager: no object tagged 'RaceManager' with a RaceManager; places are not tracked");
    // The bots stay switched off until StartGame turns their driving back on and releases them.
    for (const Ref<SceneObject>& bot : carCloneList) RaceCars::SetDriving(*bot, false);
}

void GameManager::InitCar() {
    const SceneObject& model = RaceCars::PlayerModel(playerCars, savedCarName);
    SceneObject& car = RaceCars::SpawnPlayer(model, playerStartPos->transform());
    currentCar = car.GetComponent<CarCollition>();
    // Takes the name of the model that was really spawned, not the saved name that was asked for.
    currentCarId = model.name;
    if (vehicleCameraController) vehicleCameraController->target = &car.transform();
}

// Setting gameStarted is also the signal that GhostCar and GhostRecorder poll to begin their
// replay and recording, so nothing else has to notify them.
void GameManager::StartGame() {
    gameStarted = true;
    for (const Ref<SceneObject>& bot : carCloneList) {
        RaceCars::SetDriving(*bot, true);
        RaceCars::Release(*bot);
    }
    if (currentCar) RaceCars::Release(currentCar->sceneObject());
    if (touchControl) touchControl->SetActive(true);
}

// Removes both the race car and the shop car and clears the references, so that later checks on
// currentCar skip the destroyed object. No car is spawned here: with instatiate set, the choice is
// handed on for the next race, and currentCar stays null until InitCar runs again.
void GameManager::ChangeCar(const std::string& id, bool instatiate) {
    if (currentCar) Destroy(&currentCar->sceneObject());
    if (currentShopCar) Destroy(&currentShopCar->sceneObject());
    currentCar = nullptr;
    currentShopCar = nullptr;
    if (instatiate) RaceCars::ChooseForNextRace(id, playerCars, *savemanager);
}

void GameManager::CancelShop() {
    if (currentShopCar) Destroy(&currentShopCar->sceneObject());
    if (currentCar) currentCar->sceneObject().SetActive(true);
}

// AdvanceLevel is evaluated first, as the argument, so the save already names the next level when
// its scene loads.
void GameManager::SkipLevel() { SceneManager::LoadScene(AdvanceLevel(moneyForLevel)); }

// Writes the result back into moneyForLevel, which is also the input, so a second call would scale
// an already scaled amount. Call it once per race, before the money is offered, shown or credited.
void GameManager::CalculateMoneyForPlace(int pos) { moneyForLevel = RaceOutcome::MoneyForPlace(moneyForLevel, pos); }

void GameManager::OnWin() {
    // The finish and the level-done screen both ask; a race offers a car once at most.
    if (!offeredUniqueCar.empty()) return;
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    GotMoneyCounter* counter = GotMoneyCounter::instance.get();
    // Leaving here changes neither the counter nor offeredUniqueCar, so a later call in the same
    // race can still make the offer.
    if (!counter || !_uiManager) return;
    const RaceOutcome::UniqueCarOffer offer =
        RaceOutcome::OfferUniqueCar(uniqueCars, save.uniqueCars, counter->IsOdd(), counter->currentCarCount);
    // Stored ahead of the empty check, so the returned cursor is kept even when this display
    // offers no car.
    counter->currentCarCount = offer.cursor;
    if (offer.car.empty()) return;
    // From here on the check at the top turns further calls away, and UniqueCarRewarded passes
    // this id on as the car to grant.
    offeredUniqueCar = offer.car;
    _uiManager->ShowUniqueCaPanel(UniqueCarPicture(offer.car));
}

// Matches the car id against the sprite names and skips null entries. Without a match it logs an
// error and returns a default sprite, so the offer panel still opens.
Sprite GameManager::UniqueCarPicture(const std::string& id) const {
    for (const std::shared_ptr<Sprite>& sprite : uniqueCarSprites)
        if (sprite && sprite->name() == id) return *sprite;
    Debug::LogError("GameManager: no picture named '" + id + "' among uniqueCarSprites; the offer shows none");
    return Sprite();
}

void GameManager::ContinueOnWin() {
    Debug::Log("OnWin");
    // Set ahead of the guard and the delay: OnLoose returns early once the race is won, so a heart
    // lost while the level is ending cannot bring up the level-failed screen.
    won = true;
    // The screen's choices stay live until the level moves on; one ending is enough.
    if (levelEnding_) return;
    // Without this flag a second tap during the delay would schedule OnLevelDone again, and
    // AdvanceLevel would then skip a level and credit the money twice.
    levelEnding_ = true;
    CallAfter([this] { OnLevelDone(); }, kContinueDelay);
    InputSystem::SetVert(-1.0f);
}

void GameManager::OnLevelDone() {
    Debug::Log("OnLevelDone");
    // Has to be sent before LoadNextLevel, which saves a new lvlCount; afterwards the event would
    // report the next level instead of the one just finished.
    if (AnalyticsReporter::instance)
        AnalyticsReporter::instance->LevelEndEvent(savemanager->ReadSaveFromJson().lvlCount);
    LoadNextLevel();
}

void GameManager::LoadNextLevel() {
    // The returned build index is not needed, because the garage is loaded next and the level to
    // play is already in the save.
    AdvanceLevel(moneyForLevel);
    SceneManager::LoadScene(SceneIndex::kGarage);
}

// Works from the saved index and count, not from the running scene, so each call moves on one more
// level. Callers must see to it that it runs once per finished level.
int GameManager::AdvanceLevel(int credited) {
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    const LevelProgression::Level next = LevelProgression::Next(save.lvlIndex, save.lvlCount);
    savemanager->SaveData(next.lvlIndex, credited, next.lvlCount, next.reversed);
    return next.lvlIndex;
}

void GameManager::LoadGarage() {
    if (AnalyticsReporter::instance) AnalyticsReporter::instance->EnterGarageEvent();
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    // Stores this scene's own build index with the count and direction unchanged, so the save
    // keeps pointing at this level; the 0 is the money credited.
    savemanager->SaveData(SceneManager::GetActiveScene().buildIndex(), 0, save.lvlCount, save.reversed);
    Time::timeScale = kRaceTimeScale;
    SceneManager::LoadScene(SceneIndex::kGarage);
}

// Writes nothing to the save, so the level stays the same and moneyForLevel goes uncredited.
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
    // The offer is already saved at this point, so a missing UI manager costs the display and not
    // the money.
    CHECK_OR_RETURN(_uiManager);
    if (_uiManager->GetMoreMoneyButton) _uiManager->GetMoreMoneyButton->SetActive(false);
    // Shows the sum without changing moneyForLevel; adding the offer to the field would make
    // LoadNextLevel credit it a second time.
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
    // With nothing to grant, the save, the preferences and the level stay as they are.
    if (granted.empty()) return;
    Debug::Log("a");
    savemanager->SaveData(granted);
    // Both keys are written before LoadNextLevel goes to the garage, so they are in place when
    // that scene loads.
    Preferences::SetString(PreferenceKeys::kNewRewardedCar, granted);
    Preferences::SetInt(PreferenceKeys::kGotNewRewardedCar, 1);
    if (_uiManager) _uiManager->CloseRewardedAdPanel();
    LoadNextLevel();
}

// A level without a coin purse counts as zero coins, here and in CalcLessCoins.
int GameManager::CalcMoreCoins() const { return RaceOutcome::MoreCoins(coinsOnLevel ? coinsOnLevel->Amount() : 0); }

int GameManager::CalcLessCoins() const { return RaceOutcome::LessCoins(coinsOnLevel ? coinsOnLevel->Amount() : 0); }

// After the bonus the level ends as any won level does. Restarting from the start-up scene
// instead would replay this level and drop the money it paid.
// The larger bonus carries the advert's mark: it pays only for an advert watched to the end.
void GameManager::OnGrabMoreCoins() {
    if (coinBonusPaid_) return;
    // The advert ends some time after this call. The Ref lets the callback notice that the
    // controller is gone, and the paid flag is checked again because the smaller bonus or another
    // advert may have paid out in the meantime.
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
    // Set before the payment and whether or not a wallet exists, so that one attempt uses up the
    // level's bonus.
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
    // Remembered before Press, because a press at zero stock can lead to an advert, and the reward
    // methods below take no argument: they update whichever button this field holds.
    field = button;
    if (!powerUps_.Press(button, powerUp)) return;
    StartRoutine((this->*effect)(button));
    // Drawn after Press, which may have spent a unit, so the button shows the current stock.
    PowerUpButtons::ShowStock(button, powerUp);
}

void GameManager::NitroRewarded() { PowerUpButtons::Reward(nitroButton.get(), PowerUpStock::PowerUp::Nitro); }

void GameManager::RocketRewarded() { PowerUpButtons::Reward(rocketButton.get(), PowerUpStock::PowerUp::Rocket); }

void GameManager::RewardedShield() { PowerUpButtons::Reward(shieldButton.get(), PowerUpStock::PowerUp::Shield); }

Routine GameManager::StartNitro(Ref<SceneObject> button) {
    Ref<VehicleController> controller = currentCar ? currentCar->sceneObject().GetComponent<VehicleController>() : nullptr;
    return powerUps_.Run(button, std::make_unique<NitroRun>(controller, nitroPower, nitroTopSpeed), bonusTime);
}

Routine GameManager::ExecuteShooting(Ref<SceneObject> button) {
    // The shot gets its own copy of the list, so later changes to raceManager->cars do not reach
    // it; the entries still refer to the same cars. Without a race manager the list is empty.
    std::vector<Ref<SceneObject>> cars = raceManager ? raceManager->cars : std::vector<Ref<SceneObject>>{};
    Ref<SceneObject> player = currentCar ? &currentCar->sceneObject() : nullptr;
    return powerUps_.Run(button, std::make_unique<RocketShot>(Rocket, player, std::move(cars), transform().position()),
                         bonusTime);
}

Ref<Transform> GameManager::GetClosestEnemy(const std::vector<Ref<SceneObject>>& enemies,
                                            const SceneObject& player) const {
    return RocketShot::ClosestEnemy(enemies, player, transform().position());
}

Routine GameManager::StartInvisibility(Ref<SceneObject> button) {
    Ref<Transform> car = currentCar ? &currentCar->transform() : nullptr;
    return powerUps_.Run(button, std::make_unique<ShieldRun>(SceneObject::FindWithTag(Tag::kPlayer), shield, car),
                         bonusTime);
}

bool GameManager::EffectRuns(const SceneObject& button) const { return powerUps_.EffectRuns(button); }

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

// Common end of InstantLose and OnCarCollition. The heart display is refreshed before OnLoose, so
// the last heart is gone from it when the level-failed screen appears.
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
    // gameStarted returns to the value it has before the start, so raceStopped_ is what tells a
    // lost race from one that has not begun.
    raceStopped_ = true;
    gameStarted = false;
    if (touchControl) touchControl->SetActive(false);
    for (const Ref<SceneObject>& bot : carCloneList)
        if (bot) RaceCars::Stop(*bot);
    if (currentCar) RaceCars::Stop(currentCar->sceneObject());
}

void GameManager::Update() {
    if (Input::GetKey(KeyCode::D)) SkipLevel();
    // P and Slash just load the start-up scene; the saved level is not advanced here.
    if (Input::GetKeyUp(KeyCode::P)) {
        Debug::Log("+1 level");
        SceneManager::LoadScene(SceneIndex::kStartup);
    }
    if (Input::GetKeyUp(KeyCode::Slash)) SceneManager::LoadScene(SceneIndex::kStartup);
}

// Clears the whole preference store, including the power-up stock and the rewarded-car keys. The
// save read through savemanager is not touched by this method.
void GameManager::DelPres() {
    Preferences::DeleteAll();
    Debug::Log("player prefs del ok");
}

void GameManager::JumpToFinish() {
    const Vector3 above = finish->transform().position() + Vector3::up * 5.0f;
    // The body is moved along with the transform so that physics and the visible car agree on the
    // new place, 5 units above the finish.
    if (auto* body = currentCar->sceneObject().GetComponent<Rigidbody>()) body->SetPosition(above);
    currentCar->transform().SetPosition(above);
}

void GameManager::SetBotsLayers() {
    // Gives each bot its own layer: bot 0 gets kFirstBot and bot 2 gets kFirstBot + 2. There must
    // be as many consecutive layers from kFirstBot on as there are bots.
    for (size_t i = 0; i < carCloneList.size(); ++i) carCloneList[i]->SetLayerRecursively(PhysicsLayer::kFirstBot + static_cast<int>(i));
}
