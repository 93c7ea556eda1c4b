/*
 * Runs the car shop inside a race scene: a table of cars, a row of cards for those on sale or
 * owned, and a stand for the chosen one. Choosing a card sets `current`, and unlocking or playing
 * then acts on it; coins and watched adverts both end in Take, which makes the car the player's.
 * `current` and the cards refer to rows of shopItems, so the table must not be resized once Awake
 * has filled it. ShowShop takes over the race camera, and HideShopAndGarage gives it back or
 * reloads the scene.
 */
#include "garage/Shop.h"

#include "ads/AdsServiceProvider.h"
#include "economy/CarCatalog.h"
#include "economy/SaturatedAdd.h"
#include "economy/SaveManager.h"
#include "garage/CarCard.h"
#include "garage/CarOwnership.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Check.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "tracking/CarCollition.h"
#include "vehicle/CameraFolower.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {
using Type = Money::MoneyType;

// The constant exists so that the hook is registered at program start; the hook empties the static
// `inst`, which would otherwise outlive an engine reset.
const bool kStaticsReset = Engine::AddResetHook([] { Shop::inst = {}; });

// A locked car of any other money type appears in neither tab, since the garage tab lists unlocked
// cars only.
bool OnSale(const ShopItem& item) {
    return !item.Unlocked() && (item.moneyType == Type::Coins || item.moneyType == Type::VideoAds);
}
bool Owned(const ShopItem& item) { return item.Unlocked(); }

template <class C>
void SetShown(const Ref<C>& widget, bool shown) {
    if (widget) widget->sceneObject().SetActive(shown);
}

// A tab shows which of the two is open by its picture alone, not by its focus.
void ShowTabPicture(const Ref<UI::Button>& tab, bool open) {
    CHECK_OR_RETURN(tab && tab->image());
    const Sprite& picture = open ? tab->spriteState.pressedSprite : tab->spriteState.highlightedSprite;
    // A tab with no picture set for this state keeps the one it has.
    if (picture) tab->image()->sprite = picture;
}
}  // namespace

// Row order is a rule of the game, not just display order: InReach lets a car be taken only when
// the row before it is unlocked, so moving a row changes what players must own first.
std::vector<ShopItem> Shop::BuildTable() {
    std::vector<ShopItem> table;
    table.emplace_back("sport_1", Type::Free, 0, 0, true);
    table.emplace_back("classic_english", Type::VideoAds, 3, 0, false);
    table.emplace_back("offroad_1", Type::Coins, 5000, 0, false);
    table.emplace_back("electric_tesla", Type::VideoAds, 3, 0, false);
    table.emplace_back("van_1", Type::Coins, 1700, 0, false);
    table.emplace_back("oldschool_1", Type::Coins, 1200, 0, false);
    table.emplace_back("van_2", Type::VideoAds, 1, 0, false);
    table.emplace_back("classic_russian", Type::VideoAds, 3, 0, false);
    table.emplace_back("L200-Red Variant", Type::Coins, 1100, 0, false);
    table.emplace_back("suv_1", Type::Coins, 900, 0, false);
    return table;
}

void Shop::Awake() {
    inst = this;
    shopItems = BuildTable();
    current = nullptr;
    // The template only serves to be copied, so it must not show up as a card itself.
    if (cardTemplate) cardTemplate->sceneObject().SetActive(false);
    UnlockCarsOwnedElsewhere();
}

// A car bought or won in the garage is no longer for sale here: its entry is stored unlocked.
void Shop::UnlockCarsOwnedElsewhere() {
    auto* saves = FindComponent<SaveManger::SaveManager>();
    if (!saves) return;
    const SaveManger::SaveState save = saves->ReadSaveFromJson();
    for (ShopItem& item : shopItems)
        if (!item.Unlocked() && CarOwnership::Owns(save, item.id)) item.Unlocked(true);
}

void Shop::InitShop() {
    GameManager* game = GameManager::inst.get();
    if (!game || !game->vehicleCameraController || !game->shopPoint) return;
    // The follow camera would pull the view back behind the car every frame.
    FollowCamera& camera = *game->vehicleCameraController;
    // HideShopAndGarage switches this back on when the shop closes.
    camera.SetEnabled(false);
    camera.transform().SetPosition(game->shopPoint->transform().position());
    if (game->playerStartPos) camera.transform().LookAt(game->playerStartPos->transform());
}

// The camera is set up once per opening, as `inited` stays true until HideShopAndGarage clears it.
// The cards must be rebuilt before ChooseFirstCard, which takes the front one.
void Shop::ShowShop() {
    if (!inited) {
        InitShop();
        inited = true;
    }
    ShowTabs(true);
    RebuildCards(OnSale);
    SetShown(play, false);
    SetShown(unlock, true);
    ChooseFirstCard();
    StartRoutine(Relayout());
}

// Follows the same order as ShowShop, but lists the owned cars and offers play in place of unlock.
void Shop::ShowGarage() {
    ShowTabs(false);
    for (const ShopItem& item : shopItems) Debug::Log(item.ToJson());
    RebuildCards(Owned);
    SetShown(play, true);
    SetShown(unlock, false);
    ChooseFirstCard();
    StartRoutine(Relayout());
}

void Shop::ShowTabs(bool shopTab) {
    ShowTabPicture(shop, shopTab);
    ShowTabPicture(garage, !shopTab);
}

// `listed` decides which rows get a card. The old cards are destroyed first, so switching tabs
// never mixes the two lists, and the new ones follow the table's order.
void Shop::RebuildCards(bool (*listed)(const ShopItem&)) {
    for (const Ref<CarCard>& card : carCards)
        if (card) Destroy(&card->sceneObject());
    carCards.clear();
    CHECK_OR_RETURN(cardTemplate);
    Transform* row = cardTemplate->transform().parent();
    for (ShopItem& item : shopItems) {
        if (!listed(item)) continue;
        SceneObject* copy = Instantiate(cardTemplate->sceneObject(), row);
        auto* card = copy->GetComponent<CarCard>();
        // The copy is filled in before it is activated, so it does not appear with the template's
        // contents.
        card->Init(item);
        carCards.emplace_back(card);
        copy->SetActive(true);
    }
}

void Shop::ChooseFirstCard() {
    // With no card to choose, `current` and the car on the stand stay as they were.
    if (carCards.empty() || !carCards.front()->item) return;
    OnChooseCar(*carCards.front()->item);
    if (carCards.front()->button) carCards.front()->button->Select();
}

// Switching the layout group off and on again around the end of the frame makes it lay out the
// rebuilt row. The reference is tested again after the wait because the group may have gone in the
// meantime.
Routine Shop::Relayout() {
    CHECK_OR_END(horizontalLayout);
    horizontalLayout->SetEnabled(false);
    co_await WaitEndOfFrame{};
    if (horizontalLayout) horizontalLayout->SetEnabled(true);
}

void Shop::OnChooseCar(ShopItem& item) {
    // This has to come first: it replaces currentShopCar, which the camera is pointed at below.
    ShowOnStand(item.id);
    GameManager* game = GameManager::inst.get();
    if (game && cameraFolower && game->currentShopCar) {
        Transform& car = game->currentShopCar->transform();
        // A model may carry a child that marks where to look; without one the camera looks at the
        // car's own transform.
        Transform* point = car.Find(kLookAtChild);
        cameraFolower->Init(point ? *point : car);
    }
    current = &item;
    if (game) game->currentCarInShop = item.id;
    // A car out of reach can still be viewed, but the player is told which car is needed and the
    // unlock button stays disabled.
    if (!item.Unlocked() && !InReach(item)) ShowBuyResult(OwnFirst(item));
    CHECK_OR_RETURN(unlock);
    unlock->interactable =
        (item.moneyType == Type::Coins || item.moneyType == Type::VideoAds) && !item.Unlocked() && InReach(item);
    if (auto* caption = unlock->sceneObject().GetComponentInChildren<UI::Text>())
        caption->text = item.moneyType == Type::VideoAds ? kWatchCaption : kUnlockCaption;
}

// The chosen car stands where the player's car waits for the start, and the player's car
// steps aside until the shop closes.
void Shop::ShowOnStand(const std::string& id) {
    GameManager* game = GameManager::inst.get();
    if (!game) return;
    // The previous copy goes before the search, so an id with no model leaves currentShopCar null
    // and OnChooseCar leaves the camera alone.
    if (game->currentShopCar) Destroy(&game->currentShopCar->sceneObject());
    game->currentShopCar = nullptr;
    const auto model = std::find_if(showroomCars.begin(), showroomCars.end(),
                                    [&](const Ref<SceneObject>& car) { return car && car->name == id; });
    if (model == showroomCars.end()) {
        Debug::LogWarning("Shop: no showroom car named '" + id + "'; the player's car stays on show");
        return;
    }
    const Transform* stand = game->playerStartPos ? &game->playerStartPos->transform() : nullptr;
    SceneObject* shown = stand ? Instantiate(**model, stand->position(), stand->rotation()) : Instantiate(**model);
    shown->SetActive(true);
    game->currentShopCar = shown->GetComponent<CarCollition>();
    if (game->currentCar) game->currentCar->sceneObject().SetActive(false);
}

// Unlike the overload that takes an item, which only puts a car on show, this one makes the chosen
// car the player's.
void Shop::OnChooseCar() {
    if (current && GameManager::inst) GameManager::inst->ChangeCar(current->id, true);
}

void Shop::OnUnlock() {
    if (!current) return;
    // Reach is tested before the money type, so the same message answers for coin cars and advert
    // cars alike.
    if (!InReach(*current)) return ShowBuyResult(OwnFirst(*current));
    if (current->moneyType == Type::VideoAds) return OnWhatchAds();
    if (current->moneyType != Type::Coins) return;
    GameManager* game = GameManager::inst.get();
    if (!game || !game->money) {
        Debug::LogError("Shop: no coin wallet to pay '" + current->id + "' with");
        return;
    }
    // The wallet is charged before the item is marked as paid, so a player short of coins gets the
    // message and the car stays locked.
    if (game->money->Spend(current->price) == Money::SpendResult::NotEnoughtMoney) {
        ShowBuyResult(kNotEnoughMoney);
        return;
    }
    current->PaidPrice(current->price);
    Take(*current);
}

// The car unlocked becomes the player's car, and its card loses its lock at once.
void Shop::Take(ShopItem& item) {
    if (GameManager::inst) GameManager::inst->ChangeCar(item.id, true);
    // The car change took the car off the stand; the player looks at what was just unlocked.
    OnChooseCar(item);
    RefreshCard(item);
}

// Only the card's contents change. A car just unlocked keeps its place in the shop row until
// RebuildCards next runs.
void Shop::RefreshCard(ShopItem& item) {
    for (const Ref<CarCard>& card : carCards)
        if (card && card->item == &item) card->Init(item);
}

// The car change has to come before the reload, which starts the active scene again by its own
// name.
void Shop::OnPlayInShop() {
    OnChooseCar();
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void Shop::ShowBuyResult(const std::string& reuslt) {
    CHECK_OR_RETURN(unlockResult);
    unlockResult->text = reuslt;
    unlockResult->sceneObject().SetActive(true);
    // A second message gets its own three seconds.
    CancelCalls();
    CallAfter([this] { HideBuyResult(); }, kBuyResultSeconds);
}

void Shop::HideBuyResult() { SetShown(unlockResult, false); }

void Shop::HideShopAndGarage() {
    // The next ShowShop must place the camera again, because it is handed back to the race below.
    inited = false;
    GameManager* game = GameManager::inst.get();
    if (!game) return;
    game->CancelShop();
    if (cameraFolower) cameraFolower->StopLooking();
    if (!game->currentCar) {
        // A car was taken in the shop: its old car is gone, so the race starts over with the new one.
        SceneManager::LoadScene(SceneManager::GetActiveScene().name());
        return;
    }
    // Undoes InitShop: the camera follows again, aimed at the player's current car.
    if (FollowCamera* camera = game->vehicleCameraController.get()) {
        camera->SetEnabled(true);
        camera->target = &game->currentCar->transform();
        camera->smoothFollow = true;
    }
}

// Coins and adverts take a player one car beyond the garage's ladder, never further: a car is
// in reach once the car before it in the table, the garage's price order, is owned.
bool Shop::InReach(const ShopItem& item) const {
    // Rows are matched by address, so `item` must be a row of the table itself. The first row has
    // nothing before it and is in reach; offroad_1 needs classic_english unlocked.
    const auto at = std::find_if(shopItems.begin(), shopItems.end(), [&](const ShopItem& i) { return &i == &item; });
    return at == shopItems.begin() || at == shopItems.end() || std::prev(at)->Unlocked();
}

std::string Shop::OwnFirst(const ShopItem& item) const {
    const auto at = std::find_if(shopItems.begin(), shopItems.end(), [&](const ShopItem& i) { return &i == &item; });
    if (at == shopItems.begin() || at == shopItems.end()) return "";
    std::string name = std::prev(at)->id;
    // The catalogue supplies the name players see; if it does not load or has no such car, the
    // table id is used. For van_2 that fallback reads "OWN THE OLDSCHOOL_1 FIRST".
    if (const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath()); loaded.catalog)
        for (const CarModel& model : loaded.catalog->cars)
            if (model.m_carName == name) name = model.displayName;
    // The unsigned char parameter matters: passing toupper a negative char is undefined behaviour.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return "OWN THE " + name + " FIRST";
}

// Asked for the car chosen now: the reward counts for it even if another card is chosen meanwhile.
void Shop::OnWhatchAds() {
    if (!current || current->moneyType != Type::VideoAds || current->Unlocked() || !InReach(*current)) return;
    // The callback holds a copy of the id and finds the shop through `inst` when it runs, so a
    // reward that arrives with no shop there does nothing.
    AdsServiceProvider::ShowRewardedAd([id = current->id] {
        if (Shop::inst) Shop::inst->AdvertWatched(id);
    });
}

void Shop::AdvertWatched(const std::string& id) {
    const auto item = std::find_if(shopItems.begin(), shopItems.end(), [&](const ShopItem& i) { return i.id == id; });
    // Adverts requested earlier may finish after the car was unlocked; those add nothing.
    if (item == shopItems.end() || item->Unlocked()) return;
    // Each advert adds one to what has been paid. Until that unlocks the car, only its card is
    // refreshed to show the progress.
    item->PaidPrice(SaturatedAdd(item->PaidPrice(), 1));
    if (item->Unlocked())
        Take(*item);
    else
        RefreshCard(*item);
}

void Shop::OnPurchaseCar(ShopItem&) {}

void Shop::RemapReferences(const CloneMap& map) {
    map.Remap(cardTemplate);
    // The loop goes over the members' addresses, because a list of Refs would hold copies and
    // remapping those would leave the shop's own buttons unchanged.
    for (Ref<UI::Button>* button : {&garage, &shop, &play, &unlock}) map.Remap(*button);
    map.Remap(cameraFolower);
    map.Remap(unlockResult);
    map.Remap(horizontalLayout);
}
