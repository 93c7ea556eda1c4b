/*
 * Keeps what the player has paid and unlocked for a shop entry in the preference store, under the
 * entry's id. Construction either takes over the stored state or writes the given one, and both
 * setters write the whole entry again at once, so no separate save is needed after them. Reading
 * goes member by member, with a fallback for each value.
 */
#include "garage/ShopItem.h"

#include "platform/log/Debug.h"
#include "platform/log/LogOnce.h"
#include "platform/storage/FloatJson.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/MemberReader.h"
#include "platform/storage/Preferences.h"

#include <limits>
#include <utility>
#include <vector>

ShopItem::ShopItem(std::string id_, Money::MoneyType moneyType_, int32_t price_, int32_t paidPrice_, bool unlocked_)
    : id(std::move(id_)), moneyType(moneyType_), price(price_), paidPrice(paidPrice_), unlocked(unlocked_) {
    // Uses the member, since the parameter id_ has been moved from. A stored entry that loads is
    // not written back, so its JSON can hold an older price than the table until the next setter
    // call.
    if (Preferences::HasKey(id) && Load()) return;
    Save();
}

void ShopItem::Unlocked(bool value) {
    unlocked = value;
    Save();
}

void ShopItem::PaidPrice(int32_t value) {
    paidPrice = value;
    // With a price of 3, paying 2 leaves the flag as it was and paying 3 sets it.
    if (paidPrice >= price) unlocked = true;
    Save();
}

std::string ShopItem::ToJson() const {
    FloatJson json = FloatJson::object();
    json["id"] = id;
    json["moneyType"] = static_cast<int32_t>(moneyType);
    json["price"] = price;
    json["paidPrice"] = paidPrice;
    json["unlocked"] = unlocked;
    return json.dump();
}

void ShopItem::Save() const { Preferences::SetString(id, ToJson()); }

namespace {

const std::vector<std::string_view> kMembers{"id", "moneyType", "price", "paidPrice", "unlocked"};

}  // namespace

bool ShopItem::StoredUnlocked(const std::string& id) {
    if (!Preferences::HasKey(id)) return false;
    const JsonText::ParsedObject parsed = JsonText::ParseObject(Preferences::GetString(id, ""), kMembers);
    if (!parsed.root || !parsed.root->is_object()) return false;
    // Read as Load reads it, so the garage and the shop agree on what the player owns; Load is
    // the one that reports what it fell back on.
    std::vector<std::string> reportedByLoad;
    const MemberReader entry(*parsed.root, "", reportedByLoad);
    // Without a readable price the largest int32_t stands in, so a stored paid amount of 5 alone
    // does not count as owned.
    const int32_t price = entry.Int("price", std::numeric_limits<int32_t>::max(), {0});
    return entry.Bool("unlocked", entry.Int("paidPrice", 0, {0}) >= price);
}

bool ShopItem::Load() {
    const std::string stored = Preferences::GetString(id, "");
    const JsonText::ParsedObject parsed = JsonText::ParseObject(stored, kMembers);
    if (!parsed.root || !parsed.root->is_object()) {
        Debug::LogError("preference '" + id + "': shop entry '" + stored.substr(0, 80) +
                        "' is not the JSON object of a shop entry; stored again with the shop's table values");
        return false;
    }
    // Member by member, so that an odd paid amount does not cost the player an unlock.
    std::vector<std::string> notes;
    const MemberReader entry(*parsed.root, "", notes);
    const int32_t paid = entry.Int("paidPrice", paidPrice, {0});
    // The paid amount only decides when the flag cannot be read: with a table price of 3 and 3
    // paid, such an entry still counts as unlocked.
    const bool owned = entry.Bool("unlocked", unlocked || paid >= price);
    for (const std::string& note : notes) LogOnce::Warning("preference '" + id + "': " + note);
    paidPrice = paid;
    unlocked = owned;
    return true;
}
