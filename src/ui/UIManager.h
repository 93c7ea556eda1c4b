#pragma once

#include "economy/SaveState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

class Canvas;
class CarCpManager;
class HeartLossEffect;
class RaceManager;
namespace SaveManger {
class SaveManager;
}
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI

// The race screen: switches between the start screen, the race HUD and the panels, writes
// the texts the race shows, counts the money won and keeps the progress bar and the live
// position up to date. The back key (Escape on a desktop) opens and closes the settings panel,
// and the game stands still while that panel is open.
//
// "Shown" and "hidden" activate and deactivate a widget's own object; the level, coin, coin-on-
// level and position boxes are the parents of their labels, and the progress bar is shown
// together with its frame.
class UIManager final : public Behaviour<UIManager> {
public:
    Ref<UI::Text> moreMoneyText;
    Ref<SaveManger::SaveManager> saveManager;
    Ref<Canvas> canvas;
    Ref<UI::Text> coinsAmount;
    Ref<SceneObject> replayButton;
    // Its fifth child carries the picture of the offered car.
    Ref<SceneObject> rewardedAdPanel;
    Ref<SceneObject> settings;
    Ref<SceneObject> gameplayStuff;
    Ref<SceneObject> garageButton;
    Ref<SceneObject> levelDone;
    Ref<SceneObject> levelFailed;
    Ref<SceneObject> newCarAvailable;
    Ref<SceneObject> placeToFinish;
    Ref<SceneObject> skipMenu;
    Ref<UI::Image> ProgressBarHandler;
    Ref<SceneObject> speedometer;
    Ref<UI::Button> nitroboosterButton;
    Ref<UI::Button> invisibilityButton;
    Ref<SceneObject> playGame;
    Ref<UI::Button> garagePanelButton;
    Ref<UI::Button> settingsButton;
    Ref<UI::Button> skipButton;
    Ref<UI::Text> levelCountText;
    Ref<UI::Text> coinsOnLevelCount;
    Ref<SceneObject> positionsText;
    Ref<UI::Button> rocketButton;
    Ref<UI::Button> backButtonViecles;
    Ref<SceneObject> GetMoreMoneyButton;
    Ref<UI::Text> tutorial;
    Ref<UI::Text> placeCountText;
    Ref<UI::Image> tropheyPlaceholder;
    // By place: first, second, third, fourth, then fifth and worse.
    std::vector<Sprite> trophies;
    Ref<SceneObject> controlCarButtons;
    Ref<UI::Text> position;
    Ref<UI::Text> manyCoinsText;
    Ref<UI::Text> lessCoinsText;
    Ref<UI::Image> carAvailiableImage;
    std::vector<Ref<UI::Image>> hearts;
    // Shows each heart lost; without it a lost heart just goes.
    Ref<HeartLossEffect> heartLossEffect;
    Ref<RaceManager> raceManager;
    float pathDistance = 0.0f;
    Ref<CarCpManager> cpManager;
    Ref<UI::Text> moneyText;
    // Template of one flying dollar.
    Ref<SceneObject> moneyImage;
    SaveManger::SaveState save;
    Ref<SceneObject> shopCanvas;
    bool wheelTouched = false;
    // Shop id of the car on the new-car screen (its entry is found in Shop::inst); empty when
    // none is offered.
    std::string carToClaim;

    static constexpr float kDollarInterval = 0.1f;
    // Game seconds between two ticks of the money counting up.
    static constexpr float kMoneyTickEvery = 0.07f;
    // A level that counts hearts starts with this many.
    static constexpr int kHearts = 3;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

    void HideAll();
    void ShowStart();
    // showHearts is not used: hearts are shown by their level.
    void ShowGameplay(bool showCoins, bool showHearts);
    // Once per race screen: the first touch of the steering wheel.
    void ShowGamePayFromTouchingTheWheel();
    void ShowCounter();
    // After the countdown: the play prompt, until the race's first touch has started it.
    void ShowPlayPrompt();
    // The car shop, the settings panel or a full-screen advert is over the start screen.
    bool StartScreenCovered() const;
    // The power-up buttons: fire one from the stock, or offer an advert when there is none.
    void ApplyNitro();
    void ShootRocket();
    void ApplyInvisibility();
    void ShowSkipMenu();
    void CloseSkipMenu();
    void ShowSettings();
    void HideSettings();
    void ShowLevelFailed();
    // The in-race car shop over the start screen, which waits under it.
    void ShowShop();
    // Back to the start screen from the in-race car shop.
    void HideShop();
    void ShowHearts(bool show);
    void UpdateHearts(int heartsAmount);
    void UpdateCoinsAmount();
    void UpdateCoinsOnLevelAmount();
    void UpdatePosText();
    // Counts the money text up to `money` from the amount it is more than the level money,
    // flies a dollar per MoneyCountUp::kMoneyPerDollar of the difference and counts one money reward.
    void UpdateMoneyText(int money);
    // The same count from `from` to `to`: a reward on top of money already shown.
    void UpdateMoneyText(int from, int to);
    void ShowUniqueCaPanel(const Sprite& sprite);
    void CloseRewardedAdPanel();
    void Retry();
    // Makes this race the saved level, money unchanged, and plays it again.
    void RestartLevel();

    // The player's car crossed the finish: the place screen with trophy, place and money won.
    void FinishCounter();
    void ShowLevelIsDone();
    void Continue();
    void NextLevel();
    void Restart();
    void LoadGarage();
    void GetMoreMoney();
    void GetUniqueCar();
    // Leaves the level for the start-up scene.
    void SkipLevel();
    // The level-done screen with its two coin bonuses.
    void ShowLevelDone();
    // Offers a car of the in-race shop, or shows the level-done screen when there is none.
    void ShowNewCar();
    // The offer among `candidates`, the shop ids of its locked video-reward cars in table order.
    void OfferNewCar(const std::vector<std::string>& candidates);
    void OnCliamCar();
    // showAds is not used.
    void OnSkipCar(bool showAds);
    // The decline button's form.
    void OnSkipCar() { OnSkipCar(false); }

private:
    Routine RecieveMoneyAnimation(int start, int end);
    void FindSceneServices();
    void UpdateProgressBar();
    void WritePosition(const RaceManager& race);
    void HandleBackKey();
    // A desktop has no per-frame time scale of the race screen: the panel, however it was
    // opened, stops the game and gives back the time scale it found when it closes.
    void HandleEscapeKey();

    Event::Token positionToken_ = 0;
    bool pausedBySettings_ = false;
    float timeScaleBeforeSettings_ = 0.0f;
};
