/*
 * Credits the bonus and records its amount.
 */
#include "race/CoinBonus.h"

#include "economy/Money.h"
#include "economy/PreferenceKeys.h"
#include "platform/log/Debug.h"
#include "platform/storage/Preferences.h"

#include <string>

// Does not test paid_ itself, so check paid() first; the amount is stored even without a wallet.
void CoinBonus::Pay(Money* wallet, int amount) {
    paid_ = true;
    if (wallet)
        wallet->Add(amount);
    else
        Debug::LogError("CoinBonus: no coin wallet; the bonus of " + std::to_string(amount) + " coins is lost");
    Preferences::SetInt(PreferenceKeys::kAddedCoins, amount);
}
