/*
 * Converts a SaveState to JSON text and back, tolerating damage on the way in. Read parses the
 * text and passes the root object to ReadState, which fetches each member with a fallback from the
 * first-start record; ReadCar does the same for each car entry and then applies the model's
 * limits. Replaced values are reported through the notes of the result instead of failing the
 * read. ReadState has to fetch the level count before the level index, which may be derived from
 * it.
 */
#include "economy/SaveStateJson.h"

#include "economy/CarModel.h"
#include "platform/core/FloatText.h"
#include "platform/storage/FloatJson.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/MemberReader.h"
#include "shared/SceneIndex.h"

#include <algorithm>

namespace SaveManger {

namespace {

std::string Format(float value) { return FloatText::Shortest(value); }

FloatJson ColourJson(const Color& c) {
    FloatJson colour = FloatJson::object();
    colour["r"] = c.r;
    colour["g"] = c.g;
    colour["b"] = c.b;
    colour["a"] = c.a;
    return colour;
}

// ReadCar asks for these same keys. A key renamed on one side only would make that stat fall back
// to its default at the next read.
FloatJson CarJson(const CarSaveStats& car) {
    FloatJson entry = FloatJson::object();
    entry["m_carName"] = car.m_carName;
    entry["m_carColor"] = ColourJson(car.m_carColor);
    entry["m_wheelStiffness"] = car.m_wheelStiffness;
    entry["m_engineTorque"] = car.m_engineTorque;
    entry["m_topSpeed"] = car.m_topSpeed;
    return entry;
}

// The pointer leads into `models`, so it holds only while that vector is unchanged; null means the
// car is not in it.
const CarModel* ModelNamed(const std::vector<CarModel>& models, const std::string& name) {
    const auto found =
        std::find_if(models.begin(), models.end(), [&](const CarModel& model) { return model.m_carName == name; });
    return found == models.end() ? nullptr : &*found;
}

// A stat the garage and the car cannot work with outside the model's range (a top speed of 0
// never finishes a race) is brought to the nearest end of it.
float InRange(const MemberReader& entry, const char* key, float value, float min, float max) {
    // std::clamp requires min not to exceed max. With a range of 10 to 20, a value of 25 becomes
    // 20 and is noted, while 20 itself passes without a note.
    const float kept = std::clamp(value, min, max);
    if (kept != value)
        entry.Note(entry.Name(key), Format(value), Format(kept) + " (the car's range is " + Format(min) + " to " +
                                                          Format(max) + ")");
    return kept;
}

// An empty result drops the entry from the list, which happens only when there is no usable name:
// without it neither a model nor a fallback can be looked up.
std::optional<CarSaveStats> ReadCar(const MemberReader& entry, const SaveState& firstStart,
                                    const std::vector<CarModel>& models) {
    if (!entry.Has("m_carName")) {
        entry.Note(entry.Name("m_carName"), "nothing", "nothing (the entry is left out)");
        return std::nullopt;
    }
    const std::string name = entry.String("m_carName", "");
    if (name.empty()) return std::nullopt;
    const CarModel* model = ModelNamed(models, name);
    const CarModel defaults = model ? *model : CarModel{};
    // Fallbacks are layered, the later one winning: CarModel's own defaults, then the stats of the
    // model with this name, then the first-start entry with this name.
    CarSaveStats fallback = defaults.ToSaveStats();
    for (const CarSaveStats& first : firstStart.m_carsStats)
        if (first.m_carName == name) fallback = first;
    CarSaveStats car(name, entry.Colour("m_carColor", fallback.m_carColor),
                     entry.Float("m_wheelStiffness", fallback.m_wheelStiffness),
                     entry.Float("m_engineTorque", fallback.m_engineTorque),
                     entry.Float("m_topSpeed", fallback.m_topSpeed));
    // A car without a model has no known range, so its stats stay as read.
    if (model) {
        car.m_wheelStiffness = InRange(entry, "m_wheelStiffness", car.m_wheelStiffness, model->m_minWheelStiffness,
                                       model->m_maxWheelStiffness);
        car.m_engineTorque =
            InRange(entry, "m_engineTorque", car.m_engineTorque, model->m_minEngineTorque, model->m_maxEngineTorque);
        car.m_topSpeed = InRange(entry, "m_topSpeed", car.m_topSpeed, model->m_minTopSpeed, model->m_maxTopSpeed);
    }
    return car;
}

SaveState ReadState(const MemberReader& root, const SaveState& firstStart, const std::vector<CarModel>& models) {
    SaveState state;
    state.reversed = root.Bool("reversed", firstStart.reversed);
    state.uniqueCars = root.Strings("uniqueCars", firstStart.uniqueCars);
    state.currentCarName = root.String("currentCarName", firstStart.currentCarName);
    // Read before lvlIndex, whose fallback is computed from it; counts below 1 are not accepted.
    state.lvlCount = root.Int("lvlCount", firstStart.lvlCount, {1});
    state.lvlIndex = root.Int("lvlIndex", SceneIndex::LevelAfterCount(state.lvlCount));
    // An absent index has already taken the derived value above; this catches a number that was
    // read but names no race level.
    if (!SceneIndex::IsRaceLevel(state.lvlIndex)) {
        const int32_t derived = SceneIndex::LevelAfterCount(state.lvlCount);
        root.Note("lvlIndex", std::to_string(state.lvlIndex),
                  std::to_string(derived) + " (from lvlCount; levels are 1 to " +
                      std::to_string(SceneIndex::kLastLevel) + ")");
        state.lvlIndex = derived;
    }
    // Nothing the game does takes the money below 0: a negative sum is a damaged member.
    state.m_money = root.Int("m_money", firstStart.m_money, {0});
    // Unusable entries drop out one by one, and the list stays empty if all of them do. The
    // first-start cars step in only when no list could be obtained at all.
    if (const auto entries = root.ObjectsIfAny("m_carsStats")) {
        for (const MemberReader& entry : *entries)
            if (auto car = ReadCar(entry, firstStart, models)) state.m_carsStats.push_back(std::move(*car));
    } else {
        root.Note("m_carsStats", root.Describe("m_carsStats"), "the first-start cars");
        state.m_carsStats = firstStart.m_carsStats;
    }
    // Names are taken over without checking that each has an entry in m_carsStats.
    state.m_boughtCars = root.Strings("m_boughtCars", firstStart.m_boughtCars);
    // m_currentCar named an object of the run that wrote it: whatever it holds is ignored.
    return state;
}

}  // namespace

// Members are assigned in the order SaveState declares them, which is the order promised for the
// file.
std::string SaveStateJson::Write(const SaveState& state) {
    FloatJson root = FloatJson::object();
    root["reversed"] = state.reversed;
    root["uniqueCars"] = state.uniqueCars;
    root["currentCarName"] = state.currentCarName;
    root["lvlCount"] = state.lvlCount;
    root["lvlIndex"] = state.lvlIndex;
    root["m_money"] = state.m_money;
    // Made an array explicitly so that a record without cars is written as [] and not as null.
    FloatJson cars = FloatJson::array();
    for (const CarSaveStats& car : state.m_carsStats) cars.push_back(CarJson(car));
    root["m_carsStats"] = std::move(cars);
    root["m_boughtCars"] = state.m_boughtCars;
    // A live object means nothing to a later run, so only the key is kept.
    root["m_currentCar"] = nullptr;
    // Names come from scene data; a stray byte that is not UTF-8 must not stop the save.
    return root.dump(-1, ' ', false, FloatJson::error_handler_t::replace);
}

SaveStateParse SaveStateJson::Read(const std::string& text, const SaveState& firstStart,
                                   const std::vector<CarModel>& models) {
    // The top-level keys that Write produces. A new member has to be added here, in Write and in
    // ReadState alike.
    static const std::vector<std::string_view> kMembers{"reversed",    "uniqueCars",  "currentCarName",
                                                        "lvlCount",    "lvlIndex",    "m_money",
                                                        "m_carsStats", "m_boughtCars", "m_currentCar"};
    JsonText::ParsedObject parsed = JsonText::ParseObject(text, kMembers);
    if (!parsed.root) return {std::nullopt, parsed.error, {}};
    // Text such as [] can be valid JSON and still hold no members to read, so it is refused with
    // an error and no state.
    if (!parsed.root->is_object()) return {std::nullopt, "expected a JSON object at the top", {}};
    SaveStateParse result;
    // Added before ReadState runs, so it stands ahead of the notes on single members.
    if (parsed.damaged) result.notes.push_back("not valid JSON as a whole (" + parsed.error + "); read member by member");
    result.state = ReadState(MemberReader(*parsed.root, "", result.notes), firstStart, models);
    return result;
}

}  // namespace SaveManger
