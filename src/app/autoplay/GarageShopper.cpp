/*
 * Decides which garage button to tap next and translates steps and policies to buttons and text.
 * Next keeps no state: each answer follows from the garage as it stands, so a longer plan such as
 * browsing to a car and buying it emerges from repeated calls. ButtonOf then gives the place to
 * tap for the step chosen.
 */
#include "app/autoplay/GarageShopper.h"

#include "economy/CarStats.h"
#include "garage/GarageController.h"
#include "garage/GaragePurchase.h"
#include "platform/core/SceneObject.h"
#include "scenes/GarageScreenLayout.h"

#include <optional>

namespace {

using Step = GarageShopper::Step;
using Stat = GaragePurchase::Stat;

Step RaiseOf(Stat stat) {
    switch (stat) {
        case Stat::Torque: return Step::RaiseTorque;
        case Stat::TopSpeed: return Step::RaiseTopSpeed;
        case Stat::Handling: return Step::RaiseHandling;
    }
    return Step::Race;
}

// The least upgraded stat still below its ceiling, the first in the garage's order on a tie;
// none once all three are full.
std::optional<Stat> WeakestStat(const CarModel& car) {
    // The strict comparison lets the earlier stat win a tie: levels 0.3, 0.3, 0.5 pick the first,
    // and 0.5, 0.5, 0.3 the third.
    std::optional<Stat> weakest;
    for (const Stat stat : GaragePurchase::kStats)
        if (!GaragePurchase::AtCeiling(car, stat) &&
            (!weakest || GaragePurchase::Level(car, stat) < GaragePurchase::Level(car, *weakest)))
            weakest = stat;
    return weakest;
}

// Empty slots are skipped; -1 means there is nothing left to buy.
int FirstNotOwned(const GarageController& garage) {
    for (size_t i = 0; i < garage.cars.size(); ++i)
        if (garage.cars[i] && !garage.IsOwned(garage.cars[i].get())) return static_cast<int>(i);
    return -1;
}

}  // namespace

GarageShopper::Step GarageShopper::Next(GaragePolicy policy, const GarageController& garage) {
    const SceneObject* shown = garage.shownCar();
    const CarStats* stats = garage.shownStats();
    if (!shown || !stats) return Step::Race;
    // Only Buy looks for a target. For the other policies -1 leaves `wanted` null and `affordable`
    // false, which switches off the buying branches below.
    const int target = policy == GaragePolicy::Buy ? FirstNotOwned(garage) : -1;
    const CarStats* wanted = target >= 0 ? garage.cars[static_cast<size_t>(target)]->GetComponent<CarStats>() : nullptr;
    const bool affordable = wanted && GaragePurchase::Covers(garage.money, GaragePurchase::CarPrice(*wanted));
    if (!garage.IsOwned(shown)) {
        if (garage.carIndex == target && affordable) return Step::BuyCar;
        // With the target at index 3, index 1 steps forward and index 5 steps back.
        if (affordable) return target > garage.carIndex ? Step::NextCar : Step::PrevCar;
        return Step::PrevCar;  // back towards the owned cars, which start the browsing order
    }
    if (policy == GaragePolicy::None) return Step::Race;
    // Upgrades come before any new car, so while a stat is below its ceiling, too little money for
    // the upgrade means racing, even under Buy.
    if (const std::optional<Stat> stat = WeakestStat(*stats))
        return GaragePurchase::Covers(garage.money, GaragePurchase::UpgradePrice(*stats)) ? RaiseOf(*stat) : Step::Race;
    // Reached only with an owned, fully upgraded car on show, so the way leads to the car to buy;
    // the purchase itself falls to a later call.
    if (affordable) return target > garage.carIndex ? Step::NextCar : Step::PrevCar;
    return Step::Race;
}

const Placement& GarageShopper::ButtonOf(Step step) {
    namespace Layout = GarageScreenLayout;
    switch (step) {
        case Step::Race: return Layout::kSelectButton;
        case Step::RaiseTorque: return Layout::kTorqueButton;
        case Step::RaiseTopSpeed: return Layout::kTopSpeedButton;
        case Step::RaiseHandling: return Layout::kHandlingButton;
        case Step::NextCar: return Layout::kNextCarButton;
        case Step::PrevCar: return Layout::kPrevCarButton;
        case Step::BuyCar: return Layout::kBuyButton;
    }
    return Layout::kSelectButton;
}

// The stat names and "car" match the strings RaceWatch::WatchGarage records for purchases, so keep
// the two in step.
const char* GarageShopper::Name(Step step) {
    switch (step) {
        case Step::Race: return "race";
        case Step::RaiseTorque: return "torque";
        case Step::RaiseTopSpeed: return "top speed";
        case Step::RaiseHandling: return "handling";
        case Step::NextCar: return "next car";
        case Step::PrevCar: return "previous car";
        case Step::BuyCar: return "car";
    }
    return "";
}

// The match is exact and case-sensitive; on false, `policy` keeps the caller's value.
bool GarageShopper::ParsePolicy(const std::string& text, GaragePolicy& policy) {
    if (text == "none") policy = GaragePolicy::None;
    else if (text == "upgrade") policy = GaragePolicy::Upgrade;
    else if (text == "buy") policy = GaragePolicy::Buy;
    else return false;
    return true;
}

const char* GarageShopper::Name(GaragePolicy policy) {
    switch (policy) {
        case GaragePolicy::None: return "none";
        case GaragePolicy::Upgrade: return "upgrade";
        case GaragePolicy::Buy: return "buy";
    }
    return "";
}
