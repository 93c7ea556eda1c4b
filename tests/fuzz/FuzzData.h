#pragma once

#include "economy/CarCatalog.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The shipped assets some targets check their input against.
struct FuzzData {
    static std::string ShippedText(const std::string& name) {
        std::ifstream in(std::string(RACER_SOURCE_ASSETS) + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // CarCatalog::allCars without the scene code its file also holds.
    static std::vector<CarModel> AllCars(const CarCatalog& catalog) {
        std::vector<CarModel> all = catalog.cars;
        all.insert(all.end(), catalog.uniqueCars.begin(), catalog.uniqueCars.end());
        return all;
    }
};
