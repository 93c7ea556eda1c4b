#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Sprite.h"
#include "race/HeartLoss.h"
#include "race/PowerUpButtons.h"
#include "race/PowerUpStock.h"

#include <memory>
#include <string>
#include <vector>

class CarCollition;
class FollowCamera;
class Money;
class RaceManager;
class UIManager;
namespace SaveManger {
class SaveManager;
}

// The race scene's controller: spawns and tunes the cars, holds them until the first touch,
// and is the one entry point other race components reach through GameManager::inst.
class GameManager : public Behaviour<GameManager> {
public:
    Ref<SceneObject> shield;
    bool gameStarted = false;
    std::vector<std::shared_ptr<Sprite>> uniqueCarSprites;
    std::vector<std::string> uniqueCars{"car11", "car12", "car13", "car14", "car15", "car16", "car17", "car18"};
    Ref<SaveManger::SaveManager> savemanager;
    int moneyForLevel = 100;
    float botsDifficultyFactor = 0.0f;
    int sceneIndex = 0;
    Ref<SceneObject> shopPoint;
    Ref<SceneObject> playerStartPos;
    std::vector<Ref<SceneObject>> carsPos;
    Ref<SceneObject> finish;
    float bonusTime = 12.0f;
    int nitroTopSpeed = 75;
    float nitroPower = 8000.0f;
    Ref<SceneObject> Rocket;
    bool hasHearts = false;
    int heartsAmount = 3;
    Ref<Money> money;
    int moneyAmount = 0;
    static inline Ref<GameManager> inst;
    Ref<SceneObject> checkpointsHolder;
    Ref<CarCollition> currentCar;
    Ref<CarCollition> currentShopCar;
    bool won = false;
    Ref<SceneObject> rocketButton;
    Ref<SceneObject> shieldButton;
    Ref<SceneObject> nitroButton;
    Ref<SceneObject> touchControl;
    std::vector<Ref<SceneObject>> playerCars;
    std::vector<Ref<SceneObject>> botCars;
    std::string currentCarId;
    std::string currentCarInShop;
    std::vector<Ref<SceneObject>> carCloneList;
    static inline int carCount = 0;
    bool hasCoins = false;
    Ref<Money> coinsOnLevel;
    Ref<FollowCamera> vehicleCameraController;
    Ref<UIManager> _uiManager;
    std::string savedCarName;
    Ref<RaceManager> raceManager;
    bool moreCoinsGrabed = false;
    // The unique car this race's offer pictured; empty until it makes one.
    std::string offeredUniqueCar;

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

    // The race's outcome, called by the race screen, the advert rewards and the hearts.
    // `pos` is the finishing place, 1 = first: it scales moneyForLevel.
    void CalculateMoneyForPlace(int pos);
    // On every other money display, may offer the next unique car not yet won; once a race.
    void OnWin();
    // Marks the race won and moves on to the next level after kContinueDelay.
    void ContinueOnWin();
    void OnLevelDone();
    // Advances the level, credits moneyForLevel to the save and goes to the garage.
    void LoadNextLevel();
    // To the garage without advancing: the level money is forfeited and the level played again.
    void LoadGarage();
    void RestartLevel();
    // Advances the level without crediting its money.
    void MarklevelAsDone();
    void GetMoreMoney();
    // The money advert's reward: the offer is credited at once and added to the place money on
    // screen; the place money itself is credited when the next level loads, as without it.
    void RewardedMoney();
    // What the money advert pays on top of the place money: three times it.
    int MoreMoneyOffer() const;
    void GetUniqueCar();
    // The unique-car advert's reward: the car the offer pictured, or the first not yet won.
    void UniqueCarRewarded();
    // The level-done screen's two coin bonuses, from the coins picked up on this level.
    int CalcMoreCoins() const;
    int CalcLessCoins() const;
    // Pay the bonus into the coin wallet, then end the level as the place screen's continue does:
    // the larger one once a rewarded advert has been watched to the end, the smaller at once.
    // One bonus per level, however often its choices are tapped.
    void OnGrabMoreCoins();
    void OnGrabLessCoins();
    // A coin reached the player's car: one more in the level's coin purse.
    void OnCoinGrab();

    // The power-up buttons: each fires one unit from the stock in the preference store, or at
    // zero stock asks the power-up's rewarded offer for an advert. `button` is the pressed one;
    // it hides while the effect lasts.
    void ApplyNitro(SceneObject* button);
    void ShootRocket(SceneObject* button);
    void ApplyInvisibility(SceneObject* button);
    // While a button's effect runs the button stays hidden and fires nothing.
    bool EffectRuns(const SceneObject& button) const;
    // A watched advert's reward: two more units.
    void NitroRewarded();
    void RocketRewarded();
    void RewardedShield();
    Routine StartNitro(Ref<SceneObject> button);
    Routine ExecuteShooting(Ref<SceneObject> button);
    Routine StartInvisibility(Ref<SceneObject> button);
    // The rocket's target: the bot ahead of the player on the route that is nearest to this
    // controller's own object, the earlier on a tie; none when no bot still racing is ahead.
    Ref<Transform> GetClosestEnemy(const std::vector<Ref<SceneObject>>& enemies, const SceneObject& player) const;

    // While the in-race car shop is open the race has not begun: nothing costs a heart.
    static bool ShopOpen();
    // An instant-fail volume: on a level with hearts, takes the last ones at once.
    void InstantLose();
    // A counted bump: takes a heart on levels that count them (HeartLoss); none left loses the race.
    void OnCarCollition();
    // Once the race is lost every car stands still and nothing more counts.
    bool RaceStopped() const { return raceStopped_; }

    static constexpr float kContinueDelay = 1.5f;

private:
    // Saves the next level to play, in order or drawn, crediting `credited` to the money.
    // Returns the level's build index.
    int AdvanceLevel(int credited);
    void OnLoose();
    void HeartsTaken(HeartLoss::Outcome outcome);
    void StopRace();
    void AddCoinBonus(int amount);
    Sprite UniqueCarPicture(const std::string& id) const;

    PowerUpButtons powerUps_;
    HeartLoss heartLoss_;
    bool raceStopped_ = false;
    bool coinBonusPaid_ = false;
    bool levelEnding_ = false;
    // Firing steps shared by the three power-ups.
    void Fire(Ref<SceneObject>& field, SceneObject* button, PowerUpStock::PowerUp powerUp,
              Routine (GameManager::*effect)(Ref<SceneObject>));
    // Development aids no code calls.
    void DelPres();
    void UnlockAllCars();
    void JumpToFinish();
    void SetBotsLayers();
};
