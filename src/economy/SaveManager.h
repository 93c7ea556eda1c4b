#pragma once

#include "economy/CarSaveStats.h"
#include "economy/SaveState.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

class SceneObject;

namespace SaveManger {

// The only code that touches the save file. It keeps nothing between calls: every
// operation reads the whole file, changes the record and writes the whole file back.
//
// A file that is missing at a read is written anew with a first start's values; one that
// cannot be read is first kept aside beside it. Each SaveData returns true when the
// file holds the change afterwards; a failed write leaves the previous file as it was.
class SaveManager : public Behaviour<SaveManager> {
public:
    // What first-run initialisation, and a save written anew, start the player with.
    static constexpr int32_t kFirstRunMoney = 100;
    static constexpr int32_t kFirstRunLevelIndex = 1;

    SaveState ReadSaveFromJson() const;

    // Buying: owning boughtCar for the new balance `money`; a car owned already keeps
    // the balance as it was. Either way currentCar becomes the current car.
    bool SaveData(SceneObject* currentCar, const std::string& currentCarName, const SceneObject& boughtCar,
                  int32_t money) const;
    bool SaveData(SceneObject* currentCar, const std::string& currentCarName) const;
    // Paint or upgrade: replaces the car's entry, moving it to the end, and sets the balance.
    bool SaveData(SceneObject* currentCar, const std::string& currentCarName, const CarSaveStats& carStats,
                  int32_t money) const;
    // Level progress; `money` is added to the balance here.
    bool SaveData(int32_t lvlIndex, int32_t money, int32_t lvlCount, bool reversed) const;
    // A unique reward car won; appended even when already there.
    bool SaveData(const std::string& uniqueCar) const;
    // Every start: creates the file with currentCar owned and current when there is none,
    // otherwise only appends entries for cars the file does not know (then the other
    // arguments are ignored). The owned car is always currentCar; boughtCar is not used.
    bool SaveData(const std::vector<CarSaveStats>& carStats, SceneObject& currentCar,
                  const std::string& currentCarName, const SceneObject* boughtCar, int32_t money, int32_t lvlIndex,
                  bool reversed) const;
};

}  // namespace SaveManger
