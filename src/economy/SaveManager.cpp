/*
 * Carries out every change to the player's record as a full cycle on the save file: load the
 * catalogue, read the file against it, change the record in memory, write the whole of it back.
 * Change is that cycle, and five of the six SaveData overloads just give it a function that edits
 * the record. The first-start overload reads for itself, because a missing file must there be
 * filled from its arguments and not from the catalogue. LoadOrRecreate also serves
 * ReadSaveFromJson, so even a plain read can create the file. A record a caller holds is a
 * snapshot and goes stale with the next save.
 */
#include "economy/SaveManager.h"

#include "economy/CarCatalog.h"
#include "economy/PreferenceKeys.h"
#include "economy/SaturatedAdd.h"
#include "economy/SaveFile.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "platform/storage/Preferences.h"
#include "shared/SceneIndex.h"

#include <algorithm>
#include <functional>

namespace SaveManger {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool KnowsCar(const SaveState& state, const std::string& carName) {
    return std::any_of(state.m_carsStats.begin(), state.m_carsStats.end(),
                       [&](const CarSaveStats& entry) { return entry.m_carName == carName; });
}

// A first start's record: every car's entry in order, one car owned.
SaveState FirstRun(const std::vector<CarSaveStats>& carStats, const std::string& ownedCar,
                   const std::string& currentCarName, int32_t money, int32_t lvlIndex, bool reversed) {
    SaveState state;
    state.m_carsStats = carStats;
    state.m_boughtCars.push_back(ownedCar);
    state.lvlIndex = lvlIndex;
    state.m_money = money;
    state.reversed = reversed;
    state.currentCarName = currentCarName;
    state.lvlCount = 1;
    return state;
}

// The catalogue's models, and the first-run values for a file written anew outside first-run
// initialisation: the catalogue's cars with its first car owned and current.
struct Catalogue {
    std::vector<CarModel> models;
    SaveState firstRun;
};

// Without a catalogue the result has no models and a default SaveState: balance 100, level 1, no
// cars. With no models, the read that follows has no ranges to hold car stats to.
Catalogue LoadCatalogue() {
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    if (!loaded.catalog) {
        Debug::LogError(loaded.error + "; the new save starts without cars");
        return {};
    }
    Catalogue catalogue{loaded.catalog->allCars(), {}};
    std::vector<CarSaveStats> entries;
    for (const CarModel& model : catalogue.models) entries.push_back(model.ToSaveStats());
    // front() is undefined on an empty list, so this counts on a loaded catalogue having at least
    // one entry in cars.
    const std::string& first = loaded.catalog->cars.front().m_carName;
    catalogue.firstRun =
        FirstRun(entries, first, first, SaveManager::kFirstRunMoney, SaveManager::kFirstRunLevelIndex, false);
    return catalogue;
}

// The preference is set before the write, so it is 1 even when Write then returns false.
bool Create(const std::string& path, const SaveState& state) {
    Preferences::SetInt(PreferenceKeys::kSaveFileCreated, 1);
    return SaveFile::Write(path, state);
}

struct Loaded {
    SaveState state;
    // False when the file is stuck or a new one could not be written; Change then gives up without
    // applying its edit.
    bool writable;
    std::optional<std::string> original = std::nullopt;  // see SaveFile::Contents
};

Loaded LoadOrRecreate(const std::string& path) {
    Catalogue catalogue = LoadCatalogue();
    // The first-run record supplies values for members that cannot be used, the models supply the
    // ranges for car stats.
    SaveFile::Contents contents = SaveFile::Read(path, catalogue.firstRun, catalogue.models);
    switch (contents.status) {
        case SaveFile::Status::Read: return {std::move(contents.state), true, std::move(contents.original)};
        // A reader still gets a record to work with, but writable is false so that nothing
        // replaces the stuck file.
        case SaveFile::Status::Stuck: return {std::move(catalogue.firstRun), false};
        case SaveFile::Status::Missing: Debug::LogWarning(path + ": missing; writing a new save"); break;
        case SaveFile::Status::KeptAside: Debug::LogWarning(path + ": writing a new save"); break;
    }
    // Both remaining cases leave the path free, so there is no old text to hand on and original
    // stays empty.
    const bool written = Create(path, catalogue.firstRun);
    return {std::move(catalogue.firstRun), written};
}

// Returns false without calling `change` when the loaded record could not be stored anyway. After
// a missing file the disk is written twice: first the first-run record, then the same record with
// the change applied.
bool Change(const std::function<void(SaveState&)>& change) {
    const std::string path = SaveFile::Path();
    Loaded loaded = LoadOrRecreate(path);
    if (!loaded.writable) return false;
    change(loaded.state);
    return SaveFile::Write(path, loaded.state, loaded.original);
}

}  // namespace

SaveState SaveManager::ReadSaveFromJson() const { return LoadOrRecreate(SaveFile::Path()).state; }

bool SaveManager::SaveData(SceneObject* currentCar, const std::string& currentCarName, const SceneObject& boughtCar,
                           int32_t money) const {
    // The current car is set before the ownership test, because the early return skips only the
    // purchase; the file is still written. With 500 in the file and a car already listed, a passed
    // balance of 300 is ignored and 500 stays.
    return Change([&](SaveState& state) {
        state.m_currentCar = currentCar;
        state.currentCarName = currentCarName;
        if (Contains(state.m_boughtCars, boughtCar.name)) return;
        state.m_boughtCars.push_back(boughtCar.name);
        state.m_money = money;
    });
}

bool SaveManager::SaveData(SceneObject* currentCar, const std::string& currentCarName) const {
    return Change([&](SaveState& state) {
        state.currentCarName = currentCarName;
        state.m_currentCar = currentCar;
    });
}

bool SaveManager::SaveData(SceneObject* currentCar, const std::string& currentCarName, const CarSaveStats& carStats,
                           int32_t money) const {
    return Change([&](SaveState& state) {
        state.currentCarName = currentCarName;
        state.m_currentCar = currentCar;
        auto& entries = state.m_carsStats;
        const auto old = std::find_if(entries.begin(), entries.end(),
                                      [&](const CarSaveStats& entry) { return entry.m_carName == carStats.m_carName; });
        // Erasing before appending keeps one entry per car: updating A in A, B, C gives B, C, A. A
        // car without an entry is simply appended.
        if (old != entries.end()) entries.erase(old);
        entries.push_back(carStats);
        state.m_money = money;
    });
}

bool SaveManager::SaveData(int32_t lvlIndex, int32_t money, int32_t lvlCount, bool reversed) const {
    // Here `money` is a gain, not a balance: 250 in the file and 50 passed give 300. It goes
    // through SaturatedAdd because plain signed overflow would be undefined.
    return Change([&](SaveState& state) {
        // A scene that is not a race level would start every later run there for ever.
        state.lvlIndex = SceneIndex::IsRaceLevel(lvlIndex) ? lvlIndex : SceneIndex::LevelAfterCount(lvlCount);
        state.lvlCount = lvlCount;
        state.reversed = reversed;
        state.m_money = SaturatedAdd(state.m_money, money);
    });
}

bool SaveManager::SaveData(const std::string& uniqueCar) const {
    const bool saved = Change([&](SaveState& state) { state.uniqueCars.push_back(uniqueCar); });
    // Says the car is in the file, so not when the write failed.
    if (saved) Debug::Log("OK");
    return saved;
}

bool SaveManager::SaveData(const std::vector<CarSaveStats>& carStats, SceneObject& currentCar,
                           const std::string& currentCarName, const SceneObject*, int32_t money, int32_t lvlIndex,
                           bool reversed) const {
    const std::string path = SaveFile::Path();
    const Catalogue catalogue = LoadCatalogue();
    SaveFile::Contents contents = SaveFile::Read(path, catalogue.firstRun, catalogue.models);
    // Must come before the other branches, since both of them can write to the path.
    if (contents.status == SaveFile::Status::Stuck) return false;
    if (contents.status == SaveFile::Status::Read) {
        bool appended = false;
        for (const CarSaveStats& entry : carStats) {
            // The test looks at the growing list, so a car named twice in carStats is appended
            // once.
            if (KnowsCar(contents.state, entry.m_carName)) continue;
            contents.state.m_carsStats.push_back(entry);
            appended = true;
        }
        // With no new car the file is not touched and the call counts as a success.
        return !appended || SaveFile::Write(path, contents.state, contents.original);
    }
    // Reached when the file was missing or has been moved aside, so the arguments make up the
    // whole new record.
    SaveState state = FirstRun(carStats, currentCar.name, currentCarName, money, lvlIndex, reversed);
    state.m_currentCar = &currentCar;
    return Create(path, state);
}

}  // namespace SaveManger
