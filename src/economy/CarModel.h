#pragma once

#include "economy/CarBody.h"
#include "economy/CarSaveStats.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

// A car model's prices and tuning range. The initial values are the built-in defaults;
// each model of the catalogue sets its own.
struct CarModel {
    // Also the name of the model's scene object: the save file matches cars by it.
    std::string m_carName;
    // What the screens call the car; the id never shows.
    std::string displayName;
    // Paint colours the garage offers for this model.
    std::vector<Color> m_carColors;
    Color m_currentCarColor;
    int32_t price = 300;
    int32_t colorPrice = 50;
    // One upgrade step of any of the three stats.
    int32_t statsUpgradePrice = 100;
    float m_wheelStiffness = 1.0f;
    float m_minWheelStiffness = 1.0f;
    float m_maxWheelStiffness = 4.0f;
    float m_engineTorque = 2500.0f;
    float m_minEngineTorque = 2500.0f;
    float m_maxEngineTorque = 10000.0f;
    float m_minTopSpeed = 140.0f;
    float m_topSpeed = 140.0f;
    float m_maxTopSpeed = 250.0f;
    // How the model looks and what it rides on.
    CarBody body;

    // The entry the save file keeps for this model.
    SaveManger::CarSaveStats ToSaveStats() const {
        return {m_carName, m_currentCarColor, m_wheelStiffness, m_engineTorque, m_topSpeed};
    }
};
