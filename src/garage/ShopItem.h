#pragma once

#include "economy/Money.h"

#include <cstdint>
#include <string>

// One entry of the in-race car shop. Its purchase state lives in the preference store under
// its id, as the entry's compact JSON ("id", "moneyType", "price", "paidPrice", "unlocked" in
// that order); only the paid amount and the unlocked flag are ever read back, so the shop's
// table always decides the currency and the price.
class ShopItem {
public:
    // For the serializer: an entry that is not stored anywhere yet.
    ShopItem() = default;
    // Loads the stored state under `id`, or stores this entry when there is none. A stored value
    // that is not a JSON object is replaced by this entry (logged with the key and the fault); a
    // member that cannot be read takes this entry's value alone (logged).
    ShopItem(std::string id, Money::MoneyType moneyType, int32_t price, int32_t paidPrice, bool unlocked);

    std::string id;
    Money::MoneyType moneyType = Money::MoneyType::Free;
    int32_t price = 0;

    bool Unlocked() const { return unlocked; }
    // Stores the entry.
    void Unlocked(bool value);
    int32_t PaidPrice() const { return paidPrice; }
    // Unlocks once the paid amount reaches the price, never locks again; stores the entry.
    void PaidPrice(int32_t value);

    void Save() const;
    // False (logged, nothing changed) when the stored value is missing or not a JSON object.
    bool Load();

    std::string ToJson() const;
    // Whether the entry stored under `id` says it is unlocked; false when there is none.
    static bool StoredUnlocked(const std::string& id);

private:
    int32_t paidPrice = 0;
    bool unlocked = false;
};
