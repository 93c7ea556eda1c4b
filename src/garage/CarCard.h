#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Shop;
class ShopItem;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI

// One car on the shop panel: its picture and, while it is locked, the lock over a darkened
// picture with what it costs in coins or adverts watched so far.
class CarCard final : public Behaviour<CarCard> {
public:
    Ref<Shop> shop;
    Ref<UI::Image> car;
    Ref<UI::Image> bageChosen;
    Ref<UI::Image> blackImage;
    Ref<UI::Image> iconCoins;
    Ref<UI::Image> iconAds;
    Ref<UI::Image> lockImage;
    Ref<UI::Text> price;
    Ref<UI::Text> adsAmount;
    Ref<UI::Button> button;
    // Points into the shop's table, which outlives the card.
    ShopItem* item = nullptr;

    void Init(ShopItem& entry);
    void OnButtonClick();
    void RemapReferences(const CloneMap& map) override;
};
