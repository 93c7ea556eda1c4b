#include "garage/ShopItem.h"

#include "economy/EconomyJson.h"
#include "platform/log/Debug.h"
#include "platform/storage/Preferences.h"

#include <utility>

ShopItem::ShopItem(std::string id_, Money::MoneyType moneyType_, int32_t price_, int32_t paidPrice_, bool unlocked_)
    : id(std::move(id_)), moneyType(moneyType_), price(price_), paidPrice(paidPrice_), unlocked(unlocked_) {
    if (Preferences::HasKey(id) && Load()) return;
    Save();
}

void ShopItem::Unlocked(bool value) {
    unlocked = value;
    Save();
}

void ShopItem::PaidPrice(int32_t value) {
    paidPrice = value;
    if (paidPrice >= price) unlocked = true;
    Save();
}

std::string ShopItem::ToJson() const {
    EconomyJson json = EconomyJson::object();
    json["id"] = id;
    json["moneyType"] = static_cast<int32_t>(moneyType);
    json["price"] = price;
    json["paidPrice"] = paidPrice;
    json["unlocked"] = unlocked;
    return json.dump();
}

void ShopItem::Save() const { Preferences::SetString(id, ToJson()); }

bool ShopItem::Load() {
    const std::string stored = Preferences::GetString(id, "");
    const EconomyJson json = EconomyJson::parse(stored, nullptr, false);
    const auto paid = json.is_object() ? json.find("paidPrice") : json.end();
    const auto owned = json.is_object() ? json.find("unlocked") : json.end();
    if (paid == json.end() || !paid->is_number_integer() || owned == json.end() || !owned->is_boolean()) {
        // The table's values stand in for it; an unlock it may have held cannot be read back.
        Debug::LogError("preference '" + id + "': shop entry '" + stored +
                        "' is not the JSON of a shop entry with an integer paidPrice and a boolean unlocked; "
                        "stored again with the shop's table values");
        return false;
    }
    const auto amount = paid->get<int64_t>();
    if (amount < INT32_MIN || amount > INT32_MAX) {
        Debug::LogError("preference '" + id + "': paidPrice " + std::to_string(amount) +
                        " is out of range; stored again with the shop's table values");
        return false;
    }
    paidPrice = static_cast<int32_t>(amount);
    unlocked = owned->get<bool>();
    return true;
}
