/*
 * Fills a shop card from one shop entry and passes taps back to the shop. Init hides every
 * optional widget before showing those the entry's state calls for, so a card can be filled again
 * without traces of its previous entry. Widgets left unset are skipped.
 */
#include "garage/CarCard.h"

#include "economy/MoneyText.h"
#include "garage/CarImages.h"
#include "garage/Shop.h"
#include "garage/ShopItem.h"
#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"

#include <string>

namespace {
// Switches the widget's whole scene object, not just the component.
template <class C>
void SetShown(const Ref<C>& widget, bool shown) {
    if (widget) widget->sceneObject().SetActive(shown);
}
}  // namespace

void CarCard::Init(ShopItem& entry) {
    item = &entry;
    SetShown(blackImage, false);
    SetShown(bageChosen, false);
    SetShown(iconCoins, false);
    SetShown(iconAds, false);
    SetShown(lockImage, false);
    SetShown(price, false);
    SetShown(adsAmount, false);
    if (car) car->sprite = CarImages::Load(entry.id);
    if (entry.Unlocked()) {
        // Without a GameManager no car counts as chosen, so the badge stays hidden.
        SetShown(bageChosen, GameManager::inst && entry.id == GameManager::inst->currentCarId);
        return;
    }
    SetShown(lockImage, true);
    SetShown(blackImage, true);
    // Progress reads as paid/price: 2 paid of 5 gives "2/5". Any other money type but coins leaves
    // just the lock and the dark cover.
    if (entry.moneyType == Money::MoneyType::VideoAds) {
        SetShown(iconAds, true);
        SetShown(adsAmount, true);
        if (adsAmount) adsAmount->text = std::to_string(entry.PaidPrice()) + "/" + std::to_string(entry.price);
    } else if (entry.moneyType == Money::MoneyType::Coins) {
        SetShown(iconCoins, true);
        SetShown(price, true);
        if (price) price->text = MoneyText(entry.price);
    }
}

void CarCard::OnButtonClick() {
    // A tap before Init has set the entry does nothing.
    if (shop && item) shop->OnChooseCar(*item);
}

// Each Ref of the card has to be listed, or a copied card would go on using the original's
// widgets. `item` is a plain pointer into the shop's table and needs no remapping.
void CarCard::RemapReferences(const CloneMap& map) {
    map.Remap(shop);
    for (Ref<UI::Image>* image : {&car, &bageChosen, &blackImage, &iconCoins, &iconAds, &lockImage}) map.Remap(*image);
    map.Remap(price);
    map.Remap(adsAmount);
    map.Remap(button);
}
