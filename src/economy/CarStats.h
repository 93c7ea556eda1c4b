#pragma once

#include "economy/CarModel.h"
#include "platform/core/Component.h"

#include <utility>

// The prices and tuning range carried by a car model's scene object. The garage
// changes the current values; the save file keeps them between runs.
class CarStats : public Behaviour<CarStats>, public CarModel {
public:
    CarStats() = default;
    explicit CarStats(CarModel model) : CarModel(std::move(model)) {}
};
