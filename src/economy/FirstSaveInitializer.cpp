/*
 * Prepares the save at start-up and then leaves for the next scene. InitializeSave, called from
 * Awake, hands the manager one entry per usable car; LoadCurrentLevel, called from Start, has the
 * manager read the save and loads the scene. An early return in the first does not stop the
 * second.
 */
#include "economy/FirstSaveInitializer.h"

#include "economy/CarStats.h"
#include "economy/PreferenceKeys.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/storage/Preferences.h"

#include <string>

void FirstSaveInitializer::InitializeSave() {
    if (!Preferences::HasKey(PreferenceKeys::kFirstStart)) {
        Preferences::SetInt(PreferenceKeys::kNitro, 1);
        Preferences::SetInt(PreferenceKeys::kRocket, 1);
        Preferences::SetInt(PreferenceKeys::kShield, 1);
        // The test above asks only whether this key exists, so it is the write that keeps the
        // stock from being given again.
        Preferences::SetInt(PreferenceKeys::kFirstStart, 1);
    }

    // Without a manager or a first car the save is left alone; the next read of it
    // writes a new one if there is none.
    const auto modelStats = [&](size_t i) -> const CarStats* {
        // Null stands for both an empty reference and an object without CarStats, so callers need
        // a single test.
        return cars[i] ? cars[i]->GetComponent<CarStats>() : nullptr;
    };
    if (!manager) {
        Debug::LogError("FirstSaveInitializer on '" + name() + "': manager is not set; the save file is not checked");
        return;
    }
    // The empty test comes first because modelStats(0) indexes the vector.
    if (cars.empty() || !modelStats(0)) {
        Debug::LogError("FirstSaveInitializer on '" + name() +
                        "': cars[0] must be the starting car model, with CarStats; the save file is not checked");
        return;
    }
    // Positions can differ from those in cars: if cars[1] is left out, cars[2] becomes entries[1].
    std::vector<SaveManger::CarSaveStats> entries;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (const CarStats* stats = modelStats(i))
            entries.push_back(stats->ToSaveStats());
        else
            Debug::LogError("FirstSaveInitializer on '" + name() + "': cars[" + std::to_string(i) +
                            "] is not a car model with CarStats; left out of the save");
    }
    SceneObject& first = *cars.front();
    manager->SaveData(entries, first, first.name, &first, SaveManger::SaveManager::kFirstRunMoney,
                      SaveManger::SaveManager::kFirstRunLevelIndex, false);
}

void FirstSaveInitializer::LoadCurrentLevel() {
    if (manager) manager->ReadSaveFromJson();
    SceneManager::LoadScene(kNextScene);
}
