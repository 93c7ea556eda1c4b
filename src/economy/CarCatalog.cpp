#include "economy/CarCatalog.h"

#include "economy/CarStats.h"
#include "economy/EconomyJson.h"
#include "economy/JsonFields.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/storage/File.h"

#include <set>

namespace {

int32_t Price(const JsonFields& model, const char* key) {
    const int32_t price = model.Int(key);
    if (price < 0) throw JsonFieldError{model.Name(key), "expected a price of 0 or more"};
    return price;
}

// A current value between its floor and its ceiling, with a ceiling above the floor:
// the garage divides by the range and steps up to the ceiling.
void ReadRange(const JsonFields& model, const char* minKey, const char* key, const char* maxKey, float& min,
               float& current, float& max) {
    min = model.Float(minKey);
    current = model.Float(key);
    max = model.Float(maxKey);
    if (max <= min) throw JsonFieldError{model.Name(maxKey), std::string("expected a number above ") + minKey};
    if (current < min || current > max)
        throw JsonFieldError{model.Name(key), std::string("expected a number from ") + minKey + " to " + maxKey};
}

CarModel ReadModel(const JsonFields& model) {
    CarModel car;
    car.m_carName = model.String("m_carName");
    if (car.m_carName.empty()) throw JsonFieldError{model.Name("m_carName"), "expected a non-empty name"};
    car.m_carColors = model.Colours("m_carColors");
    if (car.m_carColors.empty()) throw JsonFieldError{model.Name("m_carColors"), "expected at least one colour"};
    car.m_currentCarColor = model.Colour("m_currentCarColor");
    car.price = Price(model, "price");
    car.colorPrice = Price(model, "colorPrice");
    car.statsUpgradePrice = Price(model, "statsUpgradePrice");
    ReadRange(model, "m_minWheelStiffness", "m_wheelStiffness", "m_maxWheelStiffness", car.m_minWheelStiffness,
              car.m_wheelStiffness, car.m_maxWheelStiffness);
    ReadRange(model, "m_minEngineTorque", "m_engineTorque", "m_maxEngineTorque", car.m_minEngineTorque,
              car.m_engineTorque, car.m_maxEngineTorque);
    ReadRange(model, "m_minTopSpeed", "m_topSpeed", "m_maxTopSpeed", car.m_minTopSpeed, car.m_topSpeed,
              car.m_maxTopSpeed);
    return car;
}

std::vector<CarModel> ReadModels(const JsonFields& root, const char* key, std::set<std::string>& names) {
    std::vector<CarModel> models;
    for (const JsonFields& model : root.Objects(key)) {
        models.push_back(ReadModel(model));
        if (!names.insert(models.back().m_carName).second)
            throw JsonFieldError{model.Name("m_carName"),
                                 "expected a name no other car has, \"" + models.back().m_carName + "\" is taken"};
    }
    return models;
}

CarCatalog Parse(const EconomyJson& root) {
    const JsonFields fields(root, "");
    std::set<std::string> names;
    CarCatalog catalog;
    catalog.cars = ReadModels(fields, "cars", names);
    if (catalog.cars.empty()) throw JsonFieldError{"cars", "expected at least one car, the one a new player owns"};
    catalog.uniqueCars = ReadModels(fields, "uniqueCars", names);
    return catalog;
}

}  // namespace

std::string CarCatalog::DefaultPath() { return Application::dataPath() + "/cars.json"; }

CarCatalogResult CarCatalog::Load(const std::string& path) {
    if (!File::Exists(path)) return {std::nullopt, path + ": missing"};
    const std::optional<std::string> text = File::ReadAllText(path);
    if (!text) return {std::nullopt, path + ": cannot be read"};

    EconomyJson root;
    try {
        root = EconomyJson::parse(*text);
    } catch (const EconomyJson::exception& e) {  // bad syntax, or a number beyond a float's range
        return {std::nullopt, path + ": invalid JSON: " + e.what()};
    }
    if (!root.is_object()) return {std::nullopt, path + ": expected a JSON object at the top"};
    try {
        return {Parse(root), ""};
    } catch (const JsonFieldError& e) {
        return {std::nullopt, path + ": " + e.field + ": " + e.problem};
    }
}

std::vector<CarModel> CarCatalog::allCars() const {
    std::vector<CarModel> all = cars;
    all.insert(all.end(), uniqueCars.begin(), uniqueCars.end());
    return all;
}

std::vector<Ref<GameObject>> CarCatalog::CreateModels(GameObject& parent) const {
    std::vector<Ref<GameObject>> models;
    for (const CarModel& model : allCars()) {
        GameObject* object = parent.CreateChild(model.m_carName);
        object->SetActive(false);
        object->AddComponent<CarStats>(model);
        models.emplace_back(object);
    }
    return models;
}
