#pragma once

#include <string>

namespace SaveManger {
struct SaveState;
}

// The one answer to whether the player owns a car, however it was gained: bought or unlocked by
// advert in the garage and won as a unique car (the save file), or unlocked in the race's car
// shop (its entry in the preference store). Both stores keep their own form; this reads both.
namespace CarOwnership {
bool Owns(const SaveManger::SaveState& save, const std::string& car);
}  // namespace CarOwnership
