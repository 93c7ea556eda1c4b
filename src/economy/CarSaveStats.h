#pragma once

#include "platform/core/Math.h"

#include <string>
#include <utility>

namespace SaveManger {

// One car model's paint and tuning as the save file keeps them.
struct CarSaveStats {
    CarSaveStats(std::string carName, Color carColor, float wheelStiffness, float engineTorque, float topSpeed)
        : m_carName(std::move(carName)),
          m_carColor(carColor),
          m_wheelStiffness(wheelStiffness),
          m_engineTorque(engineTorque),
          m_topSpeed(topSpeed) {}

    bool operator==(const CarSaveStats&) const = default;

    std::string m_carName;
    Color m_carColor;
    // Sideways friction stiffness of every wheel: the handling upgrade.
    float m_wheelStiffness;
    // Full torque over all wheels.
    float m_engineTorque;
    float m_topSpeed;
};

}  // namespace SaveManger
