#include "ui/UIManager.h"

#include "sound/GameSounds.h"

#include "economy/Money.h"
#include "economy/MoneyText.h"
#include "economy/SaveManager.h"
#include "garage/CarImages.h"
#include "garage/Shop.h"
#include "platform/app/Application.h"
#include "platform/core/Check.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/Finish.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "tracking/CarCpManager.h"
#include "tracking/RaceManager.h"
#include "ui/DollarAnimationController.h"
#include "ui/GotMoneyCounter.h"
#include "ui/HeartLossEffect.h"
#include "ui/MoneyCountUp.h"
#include "ui/NewCarOffer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

SceneObject* ObjectOf(const Ref<SceneObject>& ref) { return ref.get(); }

template <class C>
SceneObject* ObjectOf(const Ref<C>& ref) {
    return ref ? &ref->sceneObject() : nullptr;
}

template <class R>
SceneObject* ParentOf(const R& ref) {
    const SceneObject* object = ObjectOf(ref);
    const Transform* parent = object ? object->transform().parent() : nullptr;
    return parent ? &parent->sceneObject() : nullptr;
}

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class R>
void SetShown(const R& ref, bool shown) {
    SetShown(ObjectOf(ref), shown);
}

void SetText(const Ref<UI::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void UIManager::Awake() { FindSceneServices(); }

void UIManager::Start() {
    if (saveManager)
        save = saveManager->ReadSaveFromJson();
    else
        Debug::LogError("UIManager: no SaveManager in the scene; the race screen shows a first start's save");
    SetShown(ParentOf(positionsText), false);
    SetShown(speedometer, false);
    SetShown(ProgressBarHandler, false);
    SetShown(ParentOf(ProgressBarHandler), false);
    // The event outlives this scene: bound to this screen, the listener goes with it.
    Finish::OnDetectEventPlayer.Subscribe(*this, [this] { FinishCounter(); });
    // The start screen's coin box shows the coin wallet and follows it.
    if (GameManager::inst && GameManager::inst->money) {
        GameManager::inst->money->OnMoneyUpdateAmount.Subscribe(*this, [this] { UpdateCoinsAmount(); });
        UpdateCoinsAmount();
    }
    // The places as the race set-up registered them, until the first comparison.
    if (SceneObject* holder = SceneObject::FindWithTag("RaceManager"))
        if (const auto* race = holder->GetComponent<RaceManager>()) WritePosition(*race);
}

void UIManager::OnEnable() {
    positionToken_ = RaceManager::OnComparePos.Subscribe(*this, [this] { UpdatePosText(); });
}

void UIManager::OnDisable() { RaceManager::OnComparePos.Unsubscribe(positionToken_); }

void UIManager::Update() {
    UpdateProgressBar();
    if (Application::platform() == PlatformKind::Android)
        HandleBackKey();
    else
        HandleEscapeKey();
}

void UIManager::UpdateProgressBar() {
    if (!cpManager || !ProgressBarHandler || pathDistance <= 0.0f) return;
    const float target = cpManager->GetCurrentDistance() / pathDistance;
    float& fill = ProgressBarHandler->fillAmount;
    fill += (target - fill) * Math::Clamp01(Time::deltaTime);
}

void UIManager::HandleBackKey() {
    if (settings && Input::GetKeyUp(KeyCode::Escape)) settings->SetActive(!settings->activeSelf());
    Time::timeScale = settings && settings->activeSelf() ? 0.0f : kRaceTimeScale;
}

void UIManager::HandleEscapeKey() {
    if (settings && Input::GetKeyUp(KeyCode::Escape)) settings->SetActive(!settings->activeSelf());
    const bool open = settings && settings->activeSelf();
    if (open == pausedBySettings_) return;
    pausedBySettings_ = open;
    if (open) {
        timeScaleBeforeSettings_ = Time::timeScale;
        Time::timeScale = 0.0f;
    } else {
        Time::timeScale = timeScaleBeforeSettings_;
    }
}

void UIManager::HideAll() {
    SetShown(settings, false);
    SetShown(gameplayStuff, false);
    SetShown(garageButton, false);
    SetShown(levelDone, false);
    SetShown(levelFailed, false);
    SetShown(newCarAvailable, false);
    SetShown(ParentOf(coinsAmount), false);
    SetShown(skipButton, false);
    SetShown(garagePanelButton, false);
    SetShown(settingsButton, false);
    SetShown(controlCarButtons, false);
}

void UIManager::ShowStart() {
    HideAll();
    GameSounds::PlayMenuMusic();
    SetShown(gameplayStuff, true);
    SetShown(playGame, true);
    SetShown(settingsButton, true);
    SetShown(nitroboosterButton, false);
    SetShown(rocketButton, false);
    SetShown(invisibilityButton, false);
    SetShown(ParentOf(coinsOnLevelCount), false);
    SetShown(garagePanelButton, true);
    SetShown(backButtonViecles, false);
    SetShown(ParentOf(coinsAmount), true);
    const SaveManger::SaveState current = saveManager ? saveManager->ReadSaveFromJson() : save;
    SetText(levelCountText, "LEVEL " + std::to_string(current.lvlCount));
}

void UIManager::ShowGameplay(bool showCoins, bool /*showHearts*/) {
    SetShown(shopCanvas, false);
    Debug::Log("ShowGameplay");
    SetShown(ProgressBarHandler, true);
    SetShown(ParentOf(ProgressBarHandler), true);
    SetShown(ParentOf(levelCountText), true);
    SetShown(speedometer, true);
    SetShown(playGame, false);
    SetShown(ParentOf(coinsOnLevelCount), showCoins);
    SetShown(ParentOf(positionsText), true);
    SetShown(ParentOf(coinsAmount), false);
    // A power-up button stays hidden while its own effect runs, as its firing left it.
    const GameManager* running = GameManager::inst.get();
    for (const Ref<UI::Button>* button : {&nitroboosterButton, &rocketButton, &invisibilityButton})
        if (*button) SetShown(*button, !running || !running->EffectRuns((*button)->sceneObject()));
    SetShown(skipButton, true);
    SetShown(garagePanelButton, false);
    SetShown(settingsButton, false);
    GameManager* game = GameManager::inst.get();
    if (!game || !game->hasCoins) return;
    SetShown(ParentOf(coinsOnLevelCount), true);
    SetText(coinsOnLevelCount, "0");
    // Every call adds a listener; they all write the same text.
    if (game->coinsOnLevel)
        game->coinsOnLevel->OnMoneyUpdateAmount.Subscribe(*this, [this] { UpdateCoinsOnLevelAmount(); });
}

void UIManager::ShowGamePayFromTouchingTheWheel() {
    if (wheelTouched) return;
    ShowGameplay(GameManager::inst && GameManager::inst->hasCoins, false);
    wheelTouched = true;
    SetShown(tutorial, false);
}

void UIManager::ShowCounter() { SetShown(playGame, false); }

void UIManager::ShowPlayPrompt() {
    if (GameManager::inst && GameManager::inst->gameStarted) return;
    SetShown(playGame, true);
}

bool UIManager::StartScreenCovered() const {
    const auto shown = [](const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); };
    return shown(shopCanvas) || shown(settings) || Time::paused();
}

void UIManager::ApplyNitro() {
    if (GameManager::inst && nitroboosterButton) GameManager::inst->ApplyNitro(&nitroboosterButton->sceneObject());
}

void UIManager::ShootRocket() {
    if (GameManager::inst && rocketButton) GameManager::inst->ShootRocket(&rocketButton->sceneObject());
}

void UIManager::ApplyInvisibility() {
    if (GameManager::inst && invisibilityButton)
        GameManager::inst->ApplyInvisibility(&invisibilityButton->sceneObject());
}

void UIManager::ShowSkipMenu() { SetShown(skipMenu, true); }

void UIManager::CloseSkipMenu() { SetShown(skipMenu, false); }

void UIManager::ShowSettings() { SetShown(settings, true); }

void UIManager::HideSettings() { SetShown(settings, false); }

void UIManager::ShowLevelFailed() {
    HideAll();
    GameSounds::LevelFailedSting();
    SetShown(levelFailed, true);
}

void UIManager::ShowShop() {
    SetShown(playGame, false);
    SetShown(gameplayStuff, false);
    SetShown(garageButton, true);
    SetShown(backButtonViecles, true);
    SetShown(shopCanvas, true);
}

void UIManager::HideShop() {
    if (Shop::inst) Shop::inst->HideShopAndGarage();
    SetShown(shopCanvas, false);
    // The start screen as the shop found it, down to the garage button the shop brought.
    ShowStart();
}

void UIManager::ShowHearts(bool show) {
    for (const Ref<UI::Image>& heart : hearts) SetShown(heart, show);
}

void UIManager::UpdateHearts(int heartsAmount) {
    const size_t counted = std::min(hearts.size(), static_cast<size_t>(kHearts));
    for (size_t i = 0; i < counted; ++i) {
        const bool kept = heartsAmount > static_cast<int>(i);
        if (!kept && heartLossEffect && hearts[i] && hearts[i]->sceneObject().activeSelf())
            heartLossEffect->Play(*hearts[i]);
        else
            SetShown(hearts[i], kept);
    }
}

void UIManager::UpdateCoinsAmount() {
    if (!GameManager::inst || !GameManager::inst->money) return;
    const std::string amount = MoneyText(GameManager::inst->money->Amount());
    SetText(coinsAmount, amount);
    Debug::Log(amount);
}

void UIManager::UpdateCoinsOnLevelAmount() {
    if (!GameManager::inst || !GameManager::inst->coinsOnLevel) return;
    SetText(coinsOnLevelCount, MoneyText(GameManager::inst->coinsOnLevel->Amount()));
}

void UIManager::UpdatePosText() {
    if (!raceManager) {
        FindSceneServices();
        if (SceneObject* holder = SceneObject::FindWithTag(Tag::kRaceManager))
            raceManager = holder->GetComponent<RaceManager>();
        if (SceneObject* player = SceneObject::FindWithTag(Tag::kPlayer)) cpManager = player->GetComponent<CarCpManager>();
        pathDistance = RaceManager::GetAllDistance();
    }
    if (raceManager) WritePosition(*raceManager);
}

void UIManager::WritePosition(const RaceManager& race) {
    if (race.cars.empty() || !race.cars.back()) return;
    // The player's car is registered after every bot.
    const CarCpManager* player = race.cars.back()->GetComponent<CarCpManager>();
    CHECK_OR_RETURN(player);
    SetText(position, "POS " + std::to_string(player->carPosition) + "/" + std::to_string(race.totalCars));
}

void UIManager::UpdateMoneyText(int money) {
    UpdateMoneyText(money - (GameManager::inst ? GameManager::inst->moneyForLevel : money), money);
}

void UIManager::UpdateMoneyText(int from, int to) {
    StartRoutine(RecieveMoneyAnimation(from, to));
    if (GotMoneyCounter::instance) ++GotMoneyCounter::instance->count;
    CHECK_OR_RETURN(moneyImage && canvas);
    const int dollars = MoneyCountUp::Dollars(from, to);
    for (int k = 0; k < dollars; ++k) {
        SceneObject* dollar = Instantiate(*moneyImage, &canvas->transform());
        if (auto* flight = dollar->GetComponent<DollarAnimationController>()) {
            flight->delay = static_cast<float>(k) * kDollarInterval;
            flight->PlayAnim();
        }
    }
    // The dollars fly over the place screen, never over the unique-car offer and its buttons.
    if (rewardedAdPanel) rewardedAdPanel->transform().SetAsLastSibling();
}

Routine UIManager::RecieveMoneyAnimation(int start, int end) {
    float nextTick = 0.0f;
    for (float t = 0.0f; t < MoneyCountUp::kCountTime; t += Time::deltaTime) {
        SetText(moneyText, MoneyText(MoneyCountUp::Shown(start, end, t)));
        if (start != end && t >= nextTick) {
            GameSounds::MoneyTick();
            nextTick += kMoneyTickEvery;
        }
        co_await NextFrame{};
    }
    SetText(moneyText, MoneyText(end));
}

void UIManager::ShowUniqueCaPanel(const Sprite& sprite) {
    SetShown(rewardedAdPanel, true);
    if (rewardedAdPanel) rewardedAdPanel->transform().SetAsLastSibling();
    if (!rewardedAdPanel || rewardedAdPanel->transform().childCount() < 5) return;
    if (auto* picture = rewardedAdPanel->transform().GetChild(4).sceneObject().GetComponent<UI::Image>())
        picture->sprite = sprite;
}

void UIManager::CloseRewardedAdPanel() { SetShown(rewardedAdPanel, false); }

void UIManager::Retry() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex()); }

void UIManager::RestartLevel() {
    const int scene = SceneManager::GetActiveScene().buildIndex();
    if (saveManager)
        saveManager->SaveData(scene, 0, save.lvlCount, save.reversed);
    else
        Debug::LogError("UIManager: no SaveManager in the scene; the level is replayed without saving it");
    SceneManager::LoadScene(scene);
}

void UIManager::FinishCounter() {
    HideAll();
    Finish* finish = Finish::instance.get();
    GameManager* game = GameManager::inst.get();
    if (!finish || !game) {
        Debug::LogError(std::string("UIManager: the player finished without ") +
                        (finish ? "a GameManager" : "a Finish") + " in the scene; no place screen");
        return;
    }
    const int index = finish->finishCount;
    const int place = index + 1;
    const size_t trophy = index >= 0 && index <= 3 ? static_cast<size_t>(index) : 4;
    if (tropheyPlaceholder && trophy < trophies.size()) tropheyPlaceholder->sprite = trophies[trophy];
    if (index != 0) SetShown(replayButton, true);
    SetShown(placeToFinish, true);
    SetText(placeCountText, std::to_string(place));
    GameSounds::FinishSting(place);
    game->CalculateMoneyForPlace(place);
    SetText(moreMoneyText, "+" + MoneyText(game->MoreMoneyOffer()));
    UpdateMoneyText(game->moneyForLevel);
    game->OnWin();
    finish->finishCount = 0;
}

void UIManager::ShowLevelIsDone() {
    SetShown(placeToFinish, false);
    SetShown(nitroboosterButton, false);
    SetShown(rocketButton, false);
    SetShown(invisibilityButton, false);
    if (GameManager::inst) GameManager::inst->OnWin();
}

void UIManager::Continue() {
    if (GameManager::inst) GameManager::inst->ContinueOnWin();
}

void UIManager::NextLevel() {
    if (GameManager::inst) GameManager::inst->LoadNextLevel();
}

void UIManager::Restart() {
    if (GameManager::inst) GameManager::inst->RestartLevel();
}

void UIManager::LoadGarage() {
    if (GameManager::inst) GameManager::inst->LoadGarage();
}

void UIManager::GetMoreMoney() {
    if (GameManager::inst) GameManager::inst->GetMoreMoney();
}

void UIManager::GetUniqueCar() {
    if (GameManager::inst) GameManager::inst->GetUniqueCar();
}

void UIManager::SkipLevel() {
    if (GameManager::inst) GameManager::inst->MarklevelAsDone();
    SceneManager::LoadScene(SceneIndex::kStartup);
}

void UIManager::ShowLevelDone() {
    HideAll();
    SetShown(levelDone, true);
    if (!GameManager::inst) return;
    SetText(manyCoinsText, "+" + MoneyText(GameManager::inst->CalcMoreCoins()));
    SetText(lessCoinsText, "+" + MoneyText(GameManager::inst->CalcLessCoins()));
}

void UIManager::ShowNewCar() {
    std::vector<std::string> candidates;
    if (Shop::inst)
        for (const ShopItem& item : Shop::inst->shopItems)
            if (item.moneyType == Money::MoneyType::VideoReward && !item.Unlocked()) candidates.push_back(item.id);
    OfferNewCar(candidates);
}

void UIManager::OfferNewCar(const std::vector<std::string>& candidates) {
    const std::optional<std::string> car = NewCarOffer::Choose(candidates);
    carToClaim = car.value_or("");
    if (!car) {
        ShowLevelDone();
        return;
    }
    HideAll();
    SetShown(newCarAvailable, true);
    Debug::Log(carToClaim);
    CHECK_OR_RETURN(carAvailiableImage);
    carAvailiableImage->sprite = CarImages::Load(carToClaim);
    carAvailiableImage->SetNativeSize();
}

void UIManager::OnSkipCar(bool /*showAds*/) {
    if (!carToClaim.empty()) NewCarOffer::Record(carToClaim);
    ShowLevelDone();
}

void UIManager::OnCliamCar() {
    if (carToClaim.empty()) return;
    if (Shop::inst)
        for (ShopItem& item : Shop::inst->shopItems)
            if (item.id == carToClaim) item.PaidPrice(item.price);
    if (GameManager::inst) GameManager::inst->ChangeCar(carToClaim, true);
    OnSkipCar(false);
}

void UIManager::FindSceneServices() {
    if (SceneObject* object = SceneObject::Find("Canvas")) canvas = object->GetComponent<Canvas>();
    saveManager = FindComponent<SaveManger::SaveManager>();
}

void UIManager::RemapReferences(const CloneMap& map) {
    for (Ref<UI::Text>* label : {&moreMoneyText, &coinsAmount, &levelCountText, &coinsOnLevelCount, &tutorial,
                                 &placeCountText, &position, &manyCoinsText, &lessCoinsText, &moneyText})
        map.Remap(*label);
    for (Ref<SceneObject>* object :
         {&replayButton, &rewardedAdPanel, &settings, &gameplayStuff, &garageButton, &levelDone, &levelFailed,
          &newCarAvailable, &placeToFinish, &skipMenu, &speedometer, &playGame, &positionsText, &GetMoreMoneyButton,
          &controlCarButtons, &moneyImage, &shopCanvas})
        map.Remap(*object);
    for (Ref<UI::Button>* button : {&nitroboosterButton, &invisibilityButton, &garagePanelButton, &settingsButton,
                                    &skipButton, &rocketButton, &backButtonViecles})
        map.Remap(*button);
    for (Ref<UI::Image>* image : {&ProgressBarHandler, &tropheyPlaceholder, &carAvailiableImage}) map.Remap(*image);
    for (Ref<UI::Image>& heart : hearts) map.Remap(heart);
    map.Remap(heartLossEffect);
    map.Remap(canvas);
}
