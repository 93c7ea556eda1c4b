/*
 * Ties the unique car rules in RaceOutcome to stored state: Offer draws a car from the counter and
 * the save, and Grant later turns the remembered offer into a saved win.
 */
#include "race/UniqueCarReward.h"

#include "economy/PreferenceKeys.h"
#include "economy/SaveManager.h"
#include "platform/log/Debug.h"
#include "platform/storage/Preferences.h"
#include "race/RaceOutcome.h"
#include "ui/GotMoneyCounter.h"

std::string UniqueCarReward::Offer(const std::vector<std::string>& uniqueCars, const SaveManger::SaveState& save,
                                   GotMoneyCounter& counter) {
    const RaceOutcome::UniqueCarOffer offer =
        RaceOutcome::OfferUniqueCar(uniqueCars, save.uniqueCars, counter.IsOdd(), counter.currentCarCount);
    // Stored even when no car is offered, since the cursor may have been set back to the start.
    counter.currentCarCount = offer.cursor;
    offered_ = offer.car;
    return offer.car;
}

bool UniqueCarReward::Grant(const std::vector<std::string>& uniqueCars, const SaveManger::SaveManager& save) const {
    // The won list is read afresh here, so a car won since the offer is not granted again.
    const std::string granted = RaceOutcome::UniqueCarToGrant(uniqueCars, save.ReadSaveFromJson().uniqueCars, offered_);
    if (granted.empty()) return false;
    Debug::Log("a");
    save.SaveData(granted);
    Preferences::SetString(PreferenceKeys::kNewRewardedCar, granted);
    Preferences::SetInt(PreferenceKeys::kGotNewRewardedCar, 1);
    return true;
}

Sprite UniqueCarReward::Picture(const std::vector<std::shared_ptr<Sprite>>& pictures, const std::string& car) {
    // Null entries are skipped, and the first exact name match wins.
    for (const std::shared_ptr<Sprite>& sprite : pictures)
        if (sprite && sprite->name() == car) return *sprite;
    Debug::LogError("UniqueCarReward: no picture named '" + car + "' among uniqueCarSprites; the offer shows none");
    return Sprite();
}
