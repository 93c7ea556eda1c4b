/*
 * Runs the garage screen: Awake builds the list of cars from the save, chooses the one in front
 * and fills the panels, and the button handlers work on that car from then on. A paid change takes
 * one path: GaragePurchase gives the verdict and new balance, Charge adopts the balance,
 * SaveManager stores it, and the panels are refreshed. `cars` holds the browsing order,
 * `boughtCars` the ownership, `carIndex` the car in front and `money` the live balance. `save`
 * stays as Awake read it and later serves for the level data.
 */
#include "garage/GarageController.h"

#include "sound/GameSounds.h"

#include "analytics/AnalyticsReporter.h"
#include "economy/CarStats.h"
#include "economy/MoneyText.h"
#include "economy/PreferenceKeys.h"
#include "economy/SaveManager.h"
#include "garage/CarOwnership.h"
#include "garage/ColorsContainer.h"
#include "garage/GarageButtons.h"
#include "garage/GaragePurchase.h"
#include "garage/RewardedMoneyGarage.h"
#include "garage/StoreLink.h"
#include "platform/app/Application.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "race/GameConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// The constant exists only to register the hook during static initialisation; the hook empties the
// static instance.
const bool kStaticsReset = Engine::AddResetHook([] { GarageController::instance = {}; });

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Write(const Ref<UI::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

using Stat = GaragePurchase::Stat;
using Verdict = GaragePurchase::Verdict;

void Fill(const Ref<UI::Image>& bar, const CarStats& stats, Stat stat) {
    if (bar) bar->fillAmount = GaragePurchase::Level(stats, stat);
}

CarStats* StatsOf(const SceneObject* car) { return car ? car->GetComponent<CarStats>() : nullptr; }

// Changes only the material, never the car's stats, which is what lets a colour be tried on and
// taken off again.
void Paint(SceneObject& car, Color color) {
    if (auto* renderer = car.GetComponent<MeshRenderer>()) renderer->material().color = {color.r, color.g, color.b, color.a};
}

SceneObject* Named(const std::vector<Ref<SceneObject>>& models, const std::string& name) {
    for (const Ref<SceneObject>& model : models)
        if (model && model->name == name) return model.get();
    return nullptr;
}

// Gives the first match, or -1 when no model has the name; callers must test for that before
// indexing.
int IndexOf(const std::vector<Ref<SceneObject>>& models, const std::string& name) {
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i] && models[i]->name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

void GarageController::Awake() {
    instance = this;
    Time::timeScale = kRaceTimeScale;
    GameSounds::PlayMenuMusic();
    saveManager = FindComponent<SaveManger::SaveManager>();
    if (!saveManager) {
        Debug::LogError("garage: the scene has no SaveManager; the garage shows nothing");
        return;
    }
    save = saveManager->ReadSaveFromJson();

    // Reward cars named by the save join both the browsing list and the owned list; a name without
    // a model is skipped.
    for (const std::string& name : save.uniqueCars) {
        SceneObject* model = Named(uniqueCars, name);
        if (!model) continue;
        cars.emplace_back(model);
        boughtCars.emplace_back(model);
    }
    if (!save.uniqueCars.empty()) {
        Debug::Log("yeees");
        // Each reward car moves to position 1, so the latest win ends up nearest the front: A, B,
        // U, V with U won before V becomes A, U, B, V and then A, V, U, B.
        for (const std::string& name : save.uniqueCars) {
            const int at = IndexOf(cars, name);
            if (at < 0) continue;
            Debug::Log("found car");
            // A copy of the Ref, since a reference into `cars` would not survive the erase below.
            Ref<SceneObject> model = cars[static_cast<size_t>(at)];
            // One car only: there is no position 1 to move to.
            if (cars.size() < 2) continue;
            // Keeps the order of the scene's children in step with the order in `cars`.
            model->transform().SetSiblingIndex(1);
            cars.erase(cars.begin() + at);
            cars.insert(cars.begin() + 1, model);
        }
    }

    // From here on `money` is the balance that purchases change; save.m_money is not updated with
    // it.
    money = save.m_money;
    // However a car was gained, in the garage or in the race's shop, it is owned here.
    for (const Ref<SceneObject>& model : cars)
        if (model && !IsOwned(model.get()) && CarOwnership::Owns(save, model->name)) boughtCars.emplace_back(model);

    // Looked up only after the reward cars have moved, because an earlier index could point at a
    // different car by now.
    const int current = IndexOf(cars, save.currentCarName);
    if (current >= 0) {
        carIndex = current;
        cars[static_cast<size_t>(current)]->SetActive(true);
    } else if (!cars.empty()) {
        // A save naming no model shows the first car rather than an empty turntable.
        Debug::LogWarning("garage: the save's current car '" + save.currentCarName + "' has no model; showing '" +
                          cars.front()->name + "'");
        carIndex = 0;
        cars.front()->SetActive(true);
    }

    // Saved values overwrite those on the model, and a car without an entry keeps what the scene
    // gave it. The match is on m_carName from the stats, whereas the current and owned cars are
    // found by object name.
    for (const Ref<SceneObject>& model : cars) {
        CarStats* stats = StatsOf(model.get());
        if (!stats) continue;
        const auto entry = std::find_if(save.m_carsStats.begin(), save.m_carsStats.end(),
                                        [&](const auto& e) { return e.m_carName == stats->m_carName; });
        if (entry != save.m_carsStats.end()) {
            stats->m_currentCarColor = entry->m_carColor;
            stats->m_engineTorque = entry->m_engineTorque;
            stats->m_topSpeed = entry->m_topSpeed;
            stats->m_wheelStiffness = entry->m_wheelStiffness;
        }
        Paint(*model, stats->m_currentCarColor);
    }

    // The panels need the index and the stats set above. The reward car may then change the index,
    // so the buttons are worked out last.
    RefreshStatsPanel();
    RateUsCheck();
    RebuildSwatches();
    PutNewRewardedCarInFront();
    ShowMoney();
    // The shown car's buttons follow from whether it is owned, whatever the scene started with.
    ShowButtons();
}

void GarageController::Update() {
    if (Input::GetKeyUp(KeyCode::Escape) && settingsPlaceholder)
        settingsPlaceholder->SetActive(!settingsPlaceholder->activeSelf());
    // While the paint panel is open the car wears the picker's colour; only painting keeps it.
    if (colorsPlaceholder && colorsPlaceholder->activeSelf() && colorPicker)
        if (SceneObject* car = shownCar()) Paint(*car, colorPicker->color());
}

// Null when there is no car at carIndex, as with an empty list; the handlers rely on this for
// their early returns.
SceneObject* GarageController::shownCar() const {
    if (carIndex < 0 || static_cast<size_t>(carIndex) >= cars.size()) return nullptr;
    return cars[static_cast<size_t>(carIndex)].get();
}

CarStats* GarageController::shownStats() const { return StatsOf(shownCar()); }

// Compares the objects themselves, not their names.
bool GarageController::IsOwned(const SceneObject* car) const {
    return car && std::any_of(boughtCars.begin(), boughtCars.end(), [&](const auto& b) { return b.get() == car; });
}

void GarageController::GetNextCar() { Step(+1); }

void GarageController::GetPrevCar() { Step(-1); }

// Stops at either end without wrapping round: from index 0 a step of -1 changes nothing.
void GarageController::Step(int direction) {
    const int next = carIndex + direction;
    if (next < 0 || static_cast<size_t>(next) >= cars.size()) return;
    // Has to run before carIndex moves, since it repaints whichever car is in front.
    RevertPreview();
    Show(cars[static_cast<size_t>(carIndex)], false);
    carIndex = next;
    Show(cars[static_cast<size_t>(carIndex)], true);
    ShowButtons();
    // For a car not owned, the swatches and stat bars keep showing the last owned one; buying or
    // unlocking the car rebuilds them.
    if (!IsOwned(shownCar())) return;
    RebuildSwatches();
    RefreshStatsPanel();
}

// Repaints the car in the colour held in its stats, dropping whatever the picker had put on it.
void GarageController::RevertPreview() {
    SceneObject* car = shownCar();
    if (const CarStats* stats = StatsOf(car)) Paint(*car, stats->m_currentCarColor);
}

// Call after any change of car or ownership. The price label is written only for a car not owned,
// the case in which the buy button shows.
void GarageController::ShowButtons() {
    const bool owned = IsOwned(shownCar());
    const GarageButtons shown = GarageButtons::For(owned, carIndex, cars.size());
    Show(buyButton, shown.buy);
    Show(selectButton, shown.select);
    Show(colorsPlaceholderButton, shown.paint);
    Show(upgradesPlaceholder, shown.upgrades);
    Show(prevCarButton, shown.previous);
    Show(nextCarButton, shown.next);
    if (const CarStats* stats = shownStats(); stats && !owned)
        Write(carPriceText, MoneyText(GaragePurchase::CarPrice(*stats)));
}

void GarageController::BuyCar() {
    SceneObject* car = shownCar();
    const CarStats* stats = StatsOf(car);
    if (!stats) return;
    const GaragePurchase::Sale sale = GaragePurchase::BuyCar(*stats, IsOwned(car), money);
    // Only lack of money opens the panel; any other refusal ends without a message.
    if (sale.verdict == Verdict::NoMoney) Show(noMoneyCarPlaceholder, true);
    if (!sale.sold()) return;
    // Ownership and balance are settled before the save, which stores `money` as the new balance:
    // with 500 and a price of 300, Charge leaves 200 and 200 is written.
    boughtCars.emplace_back(car);
    Charge(sale);
    saveManager->SaveData(car, car->name, *car, money);
    ShowButtons();
    RefreshStatsPanel();
    // The paint panel offers the colours of the car just bought, not the last owned one's.
    RebuildSwatches();
}

// Follows the steps of a purchase without a charge: the unchanged balance is passed on, so the
// save gains the car and no money leaves it.
void GarageController::UnlockCarForAd() {
    SceneObject* car = shownCar();
    if (!car || !saveManager) return;
    boughtCars.emplace_back(car);
    saveManager->SaveData(car, car->name, *car, money);
    ShowButtons();
    RefreshStatsPanel();
    RebuildSwatches();
}

void GarageController::SetCurrentCarColor() {
    SceneObject* car = shownCar();
    CarStats* stats = StatsOf(car);
    if (!stats || !colorPicker) return;
    const GaragePurchase::Sale sale = GaragePurchase::Paint(*stats, colorPicker->color(), money);
    if (!sale.sold()) {
        Show(noMoneyPlaceholder, true);
        return;
    }
    // The stats hold the colour that was paid for, so the car is painted from them and a later
    // RevertPreview keeps it.
    Paint(*car, stats->m_currentCarColor);
    Charge(sale);
    SaveStats(*car, *stats);
    RefreshStatsPanel();
}

void GarageController::IncreaseTorque() { Upgrade(Stat::Torque); }

void GarageController::IncreaseTopSpeed() { Upgrade(Stat::TopSpeed); }

void GarageController::IncreaseHandling() { Upgrade(Stat::Handling); }

// The single path behind the three upgrade buttons, which differ only in the stat they name.
void GarageController::Upgrade(GaragePurchase::Stat stat) {
    SceneObject* car = shownCar();
    CarStats* stats = StatsOf(car);
    if (!stats) return;
    const GaragePurchase::Sale sale = GaragePurchase::Upgrade(*stats, stat, money);
    if (sale.verdict == Verdict::NoMoney) Show(noMoneyPlaceholder, true);
    if (!sale.sold()) return;
    // Charge comes before SaveStats, which writes the balance together with the stats; the other
    // way round the old balance would be stored.
    Charge(sale);
    SaveStats(*car, *stats);
    RefreshStatsPanel();
}

// The animation is started while `money` still holds the old balance, so it counts from old to
// new. The balance itself changes at once and does not wait for the counter.
void GarageController::Charge(const GaragePurchase::Sale& sale) {
    StartRoutine(AnimateMoney(money, sale.money));
    money = sale.money;
}

// Stores whatever `money` holds at this moment, so the balance must be up to date before the call.
void GarageController::SaveStats(SceneObject& car, const CarStats& stats) {
    saveManager->SaveData(&car, car.name, stats.ToSaveStats(), money);
}

void GarageController::CloseNoMoneyPlaceholder() {
    Show(noMoneyPlaceholder, false);
    ShowButtons();
}

// The picker gets the car's own colour before the panel opens, because Update paints the car from
// the picker while the panel is active.
void GarageController::ShowColorsPicker() {
    if (const CarStats* stats = shownStats(); stats && colorPicker) colorPicker->SetColor(stats->m_currentCarColor);
    Show(colorsPlaceholder, true);
}

// Leaving the paint panel takes off a colour tried on and not paid for.
void GarageController::HideColorsPicker() {
    // While the panel stayed active, Update would put the picker's colour back on the car the next
    // frame.
    Show(colorsPlaceholder, false);
    RevertPreview();
}

void GarageController::ShowAdPlaceholder() { Show(adPlaceholder, true); }

void GarageController::HideAdPlaceHolder() { Show(adPlaceholder, false); }

void GarageController::HideRatePlaceholder() { Show(ratePlaceholder, false); }

std::string GarageController::StorePage() { return StoreLink::PageOf(Application::identifier()); }

void GarageController::RateUs() { Application::OpenAddress(StorePage()); }

void GarageController::ShowSettings() { Show(settingsPlaceholder, true); }

void GarageController::HideSettings() { Show(settingsPlaceholder, false); }

void GarageController::GetMoneyForAd() {
    if (auto* advert = FindComponent<RewardedMoneyGarage>()) advert->ShowMoneyAd();
}

// Uses the level-progress overload because it adds to the balance in the file: kAdMoney is passed
// as the gain, not as a total. The level values go back as they were read, and `money` grows by
// the same sum to stay in step.
void GarageController::MoneyRewarded() {
    CHECK_OR_RETURN(saveManager);
    saveManager->SaveData(save.lvlIndex, kAdMoney, save.lvlCount, save.reversed);
    StartRoutine(AnimateMoney(money, money + kAdMoney));
    money += kAdMoney;
    RefreshStatsPanel();
}

void GarageController::Continue() {
    if (AnalyticsReporter::instance) AnalyticsReporter::instance->ExitGarageEvent();
    SceneObject* car = shownCar();
    // Leaving with a car for sale in front keeps the car the save already drives: racing a
    // car the player does not own would hand it over for nothing.
    if (car && saveManager && IsOwned(car)) saveManager->SaveData(car, car->name);
    // The level is the one read in Awake; nothing the garage saves moves the player to another.
    SceneManager::LoadScene(save.lvlIndex);
}

void GarageController::OnPointerDown(PointerEventData&) { rotating = true; }

void GarageController::OnPointerUp(PointerEventData&) { rotating = false; }

// Turns only while the pointer is held down, and only by horizontal movement, about the object's
// own up axis.
void GarageController::OnDrag(PointerEventData& eventData) {
    if (!rotating) return;
    transform().Rotate(Vector3::up, eventData.delta.x * sensetivity * Time::deltaTime, Space::Self);
}

// One price applies to all three upgrades, so the same text goes to each label. Without stats the
// panel keeps its last contents.
void GarageController::RefreshStatsPanel() {
    const CarStats* s = shownStats();
    if (!s) return;
    Fill(enginePowerProgressBar, *s, Stat::Torque);
    Fill(topSpeedProgressBar, *s, Stat::TopSpeed);
    Fill(handlingProgressBar, *s, Stat::Handling);
    const std::string upgrade = MoneyText(GaragePurchase::UpgradePrice(*s));
    Write(enginePowerPriceText, upgrade);
    Write(topSpeedPriceText, upgrade);
    Write(handlingPriceText, upgrade);
    Write(colorPriceText, MoneyText(GaragePurchase::PaintPrice(*s)));
}

// Old swatches are cleared first, or the colours of two cars would stand side by side.
void GarageController::RebuildSwatches() {
    const CarStats* s = shownStats();
    if (!s || !colorsContainer) return;
    colorsContainer->ClearColors();
    for (const Color& color : s->m_carColors) {
        UI::Image* swatch = nullptr;
        colorsContainer->InstantiateColorImage(swatch);
        if (swatch) swatch->color = color;
    }
    // Resets the picker too, so that it does not carry the previous car's colour over to this one.
    if (colorPicker) colorPicker->SetColor(s->m_currentCarColor);
}

void GarageController::RateUsCheck() {
    if (save.lvlIndex != kRateUsLevel || Preferences::HasKey(PreferenceKeys::kRated)) return;
    Show(ratePlaceholder, true);
    // Set as soon as the panel is shown, whether or not the player rates, so it appears once.
    Preferences::SetInt(PreferenceKeys::kRated, 1);
}

// Acts only while the preference flag is 1, and brings the newly won car to position 1 as the car
// in front.
void GarageController::PutNewRewardedCarInFront() {
    if (!Preferences::HasKey(PreferenceKeys::kGotNewRewardedCar) ||
        Preferences::GetInt(PreferenceKeys::kGotNewRewardedCar) != 1)
        return;
    const int won = IndexOf(cars, Preferences::GetString(PreferenceKeys::kNewRewardedCar));
    // Position 1 exists only with two or more cars; otherwise, or when no model has the stored
    // name, the car already in front stays.
    if (won < 0 || cars.size() < 2) {
        Debug::LogWarning("garage: the new reward car '" + Preferences::GetString(PreferenceKeys::kNewRewardedCar) +
                          "' is not among the cars; the garage shows its current car");
    } else {
        // All cars are hidden first because Awake has already switched one on. This comes before
        // the swap, while `won` still points at the reward car.
        for (const Ref<SceneObject>& model : cars) Show(model, false);
        Show(cars[static_cast<size_t>(won)], true);
        // Exchanges two places and leaves the rest: with the win at index 3, A, B, C, D becomes A,
        // D, C, B.
        std::swap(cars[static_cast<size_t>(won)], cars[1]);
        carIndex = 1;
        // The steps before built the panels for the car the save names; this one is in front now.
        RefreshStatsPanel();
        RebuildSwatches();
    }
    // Cleared whether or not the car was found, so the next visit does not repeat the search.
    Preferences::SetInt(PreferenceKeys::kGotNewRewardedCar, 0);
}

void GarageController::ShowMoney() { Write(moneyText, MoneyText(money)); }

// Counts the label from one amount to the other across frames without touching the balance. Going
// from 500 to 200, it shows 500 at first and 350 at half time.
Routine GarageController::AnimateMoney(int32_t from, int32_t to) {
    Debug::Log(std::to_string(from));
    Debug::Log(std::to_string(to));
    float t = 0.0f;
    while (t < kMoneyAnimationSeconds) {
        // The sum is done in double because a float cannot hold every whole number above
        // 16,777,216.
        const float share = Math::Clamp01(t / kMoneyAnimationSeconds);
        Write(moneyText, MoneyText(static_cast<int64_t>(
                             std::trunc(static_cast<double>(from) + static_cast<double>(to - from) * share))));
        t += Time::deltaTime;
        co_await NextFrame{};
    }
    // Ends on the live balance and not on `to`, so the label is right even if another purchase
    // changed `money` meanwhile.
    ShowMoney();
}
