#pragma once

#include "economy/SaveState.h"
#include "garage/GaragePurchase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

#include <cstdint>
#include <string>
#include <vector>

class CarStats;
class ColorsContainer;
class SceneObject;
namespace SaveManger {
class SaveManager;
}
namespace UI {
class ColorPicker;
class Image;
class Text;
}  // namespace UI

// The garage scene: browses the car models under it, buys, unlocks, paints and upgrades them
// with the garage money of the save file, earns money by advert and leaves for the saved level.
// It sits on the turntable that carries the models; a drag on the garage's drag area turns it.
//
// "Shown" and "hidden" activate and deactivate a widget's own object. The file is written at
// every buy, unlock, paint, upgrade, money reward and on continuing; the level fields of `save`
// are the only ones read after creation.
class GarageController final : public Behaviour<GarageController>, public IPointerDownHandler,
                               public IPointerUpHandler, public IDragHandler {
public:
    static inline Ref<GarageController> instance;

    Ref<SceneObject> colorsPlaceholder;
    Ref<SceneObject> upgradesPlaceholder;
    Ref<SceneObject> adPlaceholder;
    Ref<SceneObject> ratePlaceholder;
    Ref<SceneObject> noMoneyPlaceholder;
    Ref<SceneObject> settingsPlaceholder;
    Ref<SceneObject> noMoneyCarPlaceholder;
    Ref<SceneObject> colorsPlaceholderButton;
    Ref<SceneObject> nextCarButton;
    Ref<SceneObject> prevCarButton;
    Ref<SceneObject> buyButton;
    Ref<SceneObject> selectButton;
    Ref<UI::Text> moneyText;
    Ref<UI::Image> enginePowerProgressBar;
    Ref<UI::Image> topSpeedProgressBar;
    Ref<UI::Image> handlingProgressBar;
    Ref<UI::Text> enginePowerPriceText;
    Ref<UI::Text> topSpeedPriceText;
    Ref<UI::Text> handlingPriceText;
    Ref<UI::Text> colorPriceText;
    Ref<UI::Text> carPriceText;
    float sensetivity = 10.0f;
    std::vector<Ref<SceneObject>> cars;
    std::vector<Ref<SceneObject>> uniqueCars;
    std::vector<Ref<SceneObject>> boughtCars;
    Ref<UI::ColorPicker> colorPicker;
    Ref<ColorsContainer> colorsContainer;
    int32_t money = 0;
    bool rotating = false;
    int carIndex = 0;
    SaveManger::SaveState save;
    Ref<SaveManger::SaveManager> saveManager;

    // What the money advert pays.
    static constexpr int32_t kAdMoney = 300;
    // The next level's build index at which a player is asked once to rate the game.
    static constexpr int kRateUsLevel = 4;
    static constexpr float kMoneyAnimationSeconds = 1.0f;

    void Awake() override;
    void Update() override;

    void GetNextCar();
    void GetPrevCar();
    void BuyCar();
    void UnlockCarForAd();
    void SetCurrentCarColor();
    void IncreaseTorque();
    void IncreaseTopSpeed();
    void IncreaseHandling();
    void CloseNoMoneyPlaceholder();
    void ShowColorsPicker();
    void HideColorsPicker();
    void ShowAdPlaceholder();
    void HideAdPlaceHolder();
    void HideRatePlaceholder();
    void RateUs();
    void ShowSettings();
    void HideSettings();
    void GetMoneyForAd();
    void MoneyRewarded();
    void Continue();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    // The model shown, its stats, and whether it is owned; null stats when there is no model.
    SceneObject* shownCar() const;
    CarStats* shownStats() const;
    bool IsOwned(const SceneObject* car) const;

    static std::string StorePage();

private:
    void Step(int direction);
    // The buttons of the car shown, and its price when it is for sale.
    void ShowButtons();
    // The car shown back in its own paint, after a colour was tried on.
    void RevertPreview();
    void Upgrade(GaragePurchase::Stat stat);
    // Takes a sale's price off the money, counting the display down to it.
    void Charge(const GaragePurchase::Sale& sale);
    void SaveStats(SceneObject& car, const CarStats& stats);
    void RefreshStatsPanel();
    void RebuildSwatches();
    void RateUsCheck();
    void PutNewRewardedCarInFront();
    void ShowMoney();
    Routine AnimateMoney(int32_t from, int32_t to);
};
