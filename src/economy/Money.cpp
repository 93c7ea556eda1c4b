/*
 * Holds a balance in memory and, for a persisting wallet, copies it to the preference store after
 * each change. Add and Spend both change the amount first, then raise the event, then save, so a
 * listener already reads the new amount while the store still has the old one. Start loads a
 * persisting wallet's stored balance and raises the event so that displays begin with it.
 */
#include "economy/Money.h"

#include "economy/PreferenceKeys.h"
#include "economy/SaturatedAdd.h"
#include "platform/log/Debug.h"
#include "platform/storage/Preferences.h"

#include <string>

Money::Money(MoneyType type, int32_t startAmount, bool persist)
    : moneyType(type), saveOnChange(persist), amount(startAmount) {}

Money::Money(const Money& other)
    : Behaviour<Money>(other), moneyType(other.moneyType), saveOnChange(other.saveOnChange), amount(other.amount) {}

const char* Money::TypeName(MoneyType type) {
    switch (type) {
        case MoneyType::Free: return PreferenceKeys::kFree;
        case MoneyType::Coins: return PreferenceKeys::kCoins;
        case MoneyType::CoinsOnLevel: return PreferenceKeys::kCoinsOnLevel;
        case MoneyType::VideoAds: return PreferenceKeys::kVideoAds;
        case MoneyType::VideoReward: return PreferenceKeys::kVideoReward;
    }
    return "";
}

void Money::Start() {
    if (saveOnChange) amount = Preferences::GetInt(TypeName(moneyType), 0);
    Debug::Log(std::to_string(amount) + " " + TypeName(moneyType));
    OnMoneyUpdateAmount.Invoke();
}

void Money::Add(int32_t addAmount) {
    Debug::Log("_______money add " + std::to_string(amount) + " " + TypeName(moneyType) + " + " +
               std::to_string(addAmount));
    amount = SaturatedAdd(amount, addAmount);
    OnMoneyUpdateAmount.Invoke();
    Save();
}

Money::SpendResult Money::Spend(int32_t spendAmount) {
    if (amount < spendAmount) return SpendResult::NotEnoughtMoney;
    // Widened to 64 bits before the sign is turned, because the negative of the lowest int32_t
    // does not fit in int32_t.
    amount = SaturatedAdd(amount, -int64_t{spendAmount});
    OnMoneyUpdateAmount.Invoke();
    Save();
    return SpendResult::Success;
}

void Money::Save() {
    if (saveOnChange) Preferences::SetInt(TypeName(moneyType), amount);
}
