#pragma once

#include "economy/CarSaveStats.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class SceneObject;

namespace SaveManger {

// The whole save file. The initial values are those of a record made without a file;
// the member order is the order of the file's JSON members.
struct SaveState {
    // Direction drawn for the level in lvlIndex; carried along, never acted on.
    bool reversed = false;
    // Unique reward cars won, in winning order; may repeat.
    std::vector<std::string> uniqueCars;
    std::string currentCarName;
    // Levels played, 1-based; keeps rising past the number of level scenes.
    int32_t lvlCount = 1;
    // Build index of the level to load next.
    int32_t lvlIndex = 1;
    // The garage money (not a Money wallet).
    int32_t m_money = 100;
    // One entry per car model; an updated entry moves to the end.
    std::vector<CarSaveStats> m_carsStats;
    std::vector<std::string> m_boughtCars;
    // The current car's live object when saved; written as null and never read back.
    Ref<SceneObject> m_currentCar;
};

}  // namespace SaveManger
