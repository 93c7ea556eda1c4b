#pragma once

#include "garage/ShopItem.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

class CameraFolower;
class CarCard;
class SceneObject;
namespace UI {
class Button;
class HorizontalLayoutGroup;
class Text;
}  // namespace UI

// The race scene's car shop: the locked cars on the shop tab (coins or adverts), the owned
// ones on the garage tab, each as a card with its picture, lock and price. While it is open the
// race camera stands at the scene's shop point and turns to the car being looked at, which is
// shown in the player's place at the start.
class Shop final : public Behaviour<Shop> {
public:
    // A card of the panel, hidden; the cards shown are copies of it beside it.
    Ref<CarCard> cardTemplate;
    std::vector<ShopItem> shopItems;
    std::vector<Ref<CarCard>> carCards;
    // Points into shopItems; none until a card is chosen.
    ShopItem* current = nullptr;
    Ref<UI::Button> garage;
    Ref<UI::Button> shop;
    Ref<UI::Button> play;
    Ref<UI::Button> unlock;
    static inline Ref<Shop> inst;
    // True from the first ShowShop until HideShopAndGarage: the race's "shop open" state.
    bool inited = false;
    Ref<CameraFolower> cameraFolower;
    Ref<UI::Text> unlockResult;
    Ref<UI::HorizontalLayoutGroup> horizontalLayout;
    // Looks of the cars on show, one per shop id and named like it: no physics, no driver.
    std::vector<Ref<SceneObject>> showroomCars;

    static constexpr float kBuyResultSeconds = 3.0f;
    static constexpr const char* kNotEnoughMoney = "Not enought money";
    static constexpr const char* kUnlockCaption = "UNLOCK";
    static constexpr const char* kWatchCaption = "WATCH AD";
    // A child of a showroom car the camera looks at instead of the car's own origin.
    static constexpr const char* kLookAtChild = "ShopLookAt";

    // The shop's table, in the order the tabs list it.
    static std::vector<ShopItem> BuildTable();

    void Awake() override;
    void RemapReferences(const CloneMap& map) override;

    // Puts the race camera at the shop point, looking at the player's start.
    void InitShop();
    void ShowShop();
    void ShowGarage();
    void HideShopAndGarage();
    // A card was tapped: its car is shown and looked at.
    void OnChooseCar(ShopItem& item);
    void OnChooseCar();
    void OnUnlock();
    void OnPlayInShop();
    void ShowBuyResult(const std::string& reuslt);
    void HideBuyResult();
    // A rewarded advert for the advert-priced car chosen; each one watched to the end counts one
    // towards it (AdvertWatched), and the last one unlocks it.
    void OnWhatchAds();
    void AdvertWatched(const std::string& id);
    // Buying with real money is not offered.
    void OnPurchaseCar(ShopItem& item);

private:
    void UnlockCarsOwnedElsewhere();
    bool InReach(const ShopItem& item) const;
    // What the panel says of a car out of reach.
    std::string OwnFirst(const ShopItem& item) const;
    void Take(ShopItem& item);
    void RefreshCard(ShopItem& item);
    void RebuildCards(bool (*listed)(const ShopItem&));
    void ChooseFirstCard();
    void ShowTabs(bool shopTab);
    void ShowOnStand(const std::string& id);
    Routine Relayout();
};
