/*
 * Checks the save's two name lists first and asks the preference store only when neither names the
 * car.
 */
#include "garage/CarOwnership.h"

#include "economy/SaveState.h"
#include "garage/ShopItem.h"

#include <algorithm>

namespace {
bool Lists(const std::vector<std::string>& names, const std::string& car) {
    return std::find(names.begin(), names.end(), car) != names.end();
}
}  // namespace

bool CarOwnership::Owns(const SaveManger::SaveState& save, const std::string& car) {
    return Lists(save.m_boughtCars, car) || Lists(save.uniqueCars, car) || ShopItem::StoredUnlocked(car);
}
