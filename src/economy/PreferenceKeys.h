#pragma once

#include <array>

// Every key the game keeps in the preference store. Keys are case-sensitive:
// "FirstStart" and "firstStart" are two different keys with different jobs.
namespace PreferenceKeys {

// Integer, present once the first-start power-up stock has been given; only its presence counts.
inline constexpr const char* kFirstStart = "FirstStart";
// Integer 1, written when the save file is created. Nothing reads it.
inline constexpr const char* kSaveFileCreated = "firstStart";

// Power-up stock, integers defaulting to 0.
inline constexpr const char* kNitro = "Nitro";
inline constexpr const char* kRocket = "Rocket";
inline constexpr const char* kShield = "Shield";

// Balances of persisting wallets, one per currency, named like Money::MoneyType.
inline constexpr const char* kFree = "Free";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kCoinsOnLevel = "CoinsOnLevel";
inline constexpr const char* kVideoAds = "VideoAds";
inline constexpr const char* kVideoReward = "VideoReward";

// One string per car-shop entry, keyed by the entry id: the entry's JSON form.
inline constexpr std::array<const char*, 10> kShopEntries{
    "sport_1", "classic_english", "offroad_1", "electric_tesla", "van_1",
    "oldschool_1", "van_2", "classic_russian", "L200-Red Variant", "suv_1"};

// String: shop id of the car last chosen in the shop or claimed after a level. Nothing reads it.
inline constexpr const char* kCurrentCar = "currentCar";
// String, default empty: the unique reward car just won ("car11" … "car18").
inline constexpr const char* kNewRewardedCar = "NewRewardedCar";
// Integer: 1 while the garage still has to put the car in kNewRewardedCar in front.
inline constexpr const char* kGotNewRewardedCar = "GotNewRewardedCar";
// Integer: the last end-of-level coin bonus. Nothing reads it.
inline constexpr const char* kAddedCoins = "AddedCoins";
// Integer, present once the rate-us panel was shown.
inline constexpr const char* kRated = "rated";
// String, default empty: shop ids already offered after a level, each followed by "\n".
inline constexpr const char* kSkipedCars = "skipedCars";
// Integer, default 1: 0 while the settings panels have the best run's ghost turned off.
inline constexpr const char* kGhost = "Ghost";

}  // namespace PreferenceKeys
