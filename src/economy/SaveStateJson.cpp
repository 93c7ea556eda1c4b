#include "economy/SaveStateJson.h"

#include "economy/CarModel.h"
#include "economy/EconomyJson.h"
#include "economy/JsonFields.h"

namespace SaveManger {

namespace {

using economy::JsonFieldError;
using economy::JsonFields;

EconomyJson ColourJson(const Color& c) {
    EconomyJson colour = EconomyJson::object();
    colour["r"] = c.r;
    colour["g"] = c.g;
    colour["b"] = c.b;
    colour["a"] = c.a;
    return colour;
}

EconomyJson CarJson(const CarSaveStats& car) {
    EconomyJson entry = EconomyJson::object();
    entry["m_carName"] = car.m_carName;
    entry["m_carColor"] = ColourJson(car.m_carColor);
    entry["m_wheelStiffness"] = car.m_wheelStiffness;
    entry["m_engineTorque"] = car.m_engineTorque;
    entry["m_topSpeed"] = car.m_topSpeed;
    return entry;
}

CarSaveStats ReadCar(const JsonFields& entry) {
    const CarModel defaults;
    return CarSaveStats(entry.String("m_carName", defaults.m_carName),
                        entry.Colour("m_carColor", defaults.m_currentCarColor),
                        entry.Float("m_wheelStiffness", defaults.m_wheelStiffness),
                        entry.Float("m_engineTorque", defaults.m_engineTorque),
                        entry.Float("m_topSpeed", defaults.m_topSpeed));
}

SaveState ReadState(const JsonFields& root) {
    const SaveState defaults;
    SaveState state;
    state.reversed = root.Bool("reversed", defaults.reversed);
    state.uniqueCars = root.StringsIfAny("uniqueCars");
    state.currentCarName = root.String("currentCarName", defaults.currentCarName);
    state.lvlCount = root.Int("lvlCount", defaults.lvlCount);
    state.lvlIndex = root.Int("lvlIndex", defaults.lvlIndex);
    state.m_money = root.Int("m_money", defaults.m_money);
    for (const JsonFields& entry : root.ObjectsIfAny("m_carsStats")) state.m_carsStats.push_back(ReadCar(entry));
    state.m_boughtCars = root.StringsIfAny("m_boughtCars");
    // m_currentCar named an object of the run that wrote it: whatever it holds is ignored.
    return state;
}

}  // namespace

std::string SaveStateJson::Write(const SaveState& state) {
    EconomyJson root = EconomyJson::object();
    root["reversed"] = state.reversed;
    root["uniqueCars"] = state.uniqueCars;
    root["currentCarName"] = state.currentCarName;
    root["lvlCount"] = state.lvlCount;
    root["lvlIndex"] = state.lvlIndex;
    root["m_money"] = state.m_money;
    EconomyJson cars = EconomyJson::array();
    for (const CarSaveStats& car : state.m_carsStats) cars.push_back(CarJson(car));
    root["m_carsStats"] = std::move(cars);
    root["m_boughtCars"] = state.m_boughtCars;
    root["m_currentCar"] = nullptr;
    // Names come from scene data; a stray byte that is not UTF-8 must not stop the save.
    return root.dump(-1, ' ', false, EconomyJson::error_handler_t::replace);
}

SaveStateParse SaveStateJson::Read(const std::string& text) {
    EconomyJson root;
    try {
        root = EconomyJson::parse(text);
    } catch (const EconomyJson::exception& e) {  // bad syntax, or a number beyond a float's range
        return {std::nullopt, std::string("invalid JSON: ") + e.what()};
    }
    if (!root.is_object()) return {std::nullopt, "expected a JSON object at the top"};
    try {
        return {ReadState(JsonFields(root, "")), ""};
    } catch (const JsonFieldError& e) {
        return {std::nullopt, e.field + ": " + e.problem};
    }
}

}  // namespace SaveManger
