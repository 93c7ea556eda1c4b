#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>

// A one-currency wallet. A persisting wallet keeps its balance in the preference store
// under its currency's name, so two persisting wallets of one currency share a balance.
class Money : public Behaviour<Money> {
public:
    enum class MoneyType : int32_t { Free = 0, Coins = 1, CoinsOnLevel = 2, VideoAds = 3, VideoReward = 4 };
    enum class SpendResult : int32_t { Success = 0, NotEnoughtMoney = 1 };
    // Listeners read Amount themselves.
    using MoneyUpdateAmount = std::function<void()>;

    Money() = default;
    // `startAmount` is the scene's starting balance; a persisting wallet replaces it at start.
    Money(MoneyType type, int32_t startAmount, bool persist = true);
    // A copy starts without listeners: they belong to the original's audience.
    Money(const Money& other);

    // Also the wallet's preference key.
    static const char* TypeName(MoneyType type);

    int32_t Amount() const { return amount; }
    void Add(int32_t addAmount);
    SpendResult Spend(int32_t spendAmount);

    void Start() override;

    MoneyType moneyType = MoneyType::Free;
    // Raised after every change and once at start.
    Event OnMoneyUpdateAmount;
    bool saveOnChange = true;

private:
    void Save();

    int32_t amount = 0;
};
