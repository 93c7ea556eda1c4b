/*
 * Keeps each power-up's count in Preferences under its own key and holds no copy, so each call
 * starts from the stored value; a key never written counts as 0.
 */
#include "race/PowerUpStock.h"

#include "economy/PreferenceKeys.h"
#include "economy/SaturatedAdd.h"
#include "platform/storage/Preferences.h"

const char* PowerUpStock::Key(PowerUp powerUp) {
    switch (powerUp) {
        case PowerUp::Nitro: return PreferenceKeys::kNitro;
        case PowerUp::Rocket: return PreferenceKeys::kRocket;
        case PowerUp::Shield: return PreferenceKeys::kShield;
    }
    return PreferenceKeys::kNitro;
}

int PowerUpStock::Count(PowerUp powerUp) { return Preferences::GetInt(Key(powerUp), 0); }

bool PowerUpStock::Fire(PowerUp powerUp) {
    const int stock = Count(powerUp);
    if (stock <= 0) return false;
    Preferences::SetInt(Key(powerUp), stock - 1);
    return true;
}

int PowerUpStock::Reward(PowerUp powerUp) {
    // A stock of 3 becomes 5; near the top of int the sum saturates.
    const int stock = SaturatedAdd(Count(powerUp), 2);
    Preferences::SetInt(Key(powerUp), stock);
    return stock;
}
