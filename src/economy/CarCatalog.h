#pragma once

#include "economy/CarModel.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>
#include <vector>

class SceneObject;
struct CarCatalogResult;

// Every car model of the game, read from assets/cars.json.
struct CarCatalog {
    // Ordinary models in shop order; the first is the car a new player owns.
    std::vector<CarModel> cars;
    // Reward models ("car11" … "car18"), in the order they are offered.
    std::vector<CarModel> uniqueCars;

    static std::string DefaultPath();
    // The file read as CarCatalogJson; one that is missing, not a regular file or too large
    // is reported as such.
    static CarCatalogResult Load(const std::string& path);

    // Ordinary models, then reward models: the list the save file gets an entry for each of.
    std::vector<CarModel> allCars() const;
    // One inactive child of `parent` per model of allCars(), named like it and carrying its CarStats.
    std::vector<Ref<SceneObject>> CreateModels(SceneObject& parent) const;
};

struct CarCatalogResult {
    std::optional<CarCatalog> catalog;
    std::string error;  // empty when catalog is set
};
