/*
 * Scales bot speed and torque linearly with the level count, within fixed limits.
 */
#include "race/BotDifficulty.h"

#include <algorithm>

float BotDifficulty::Factor(int lvlCount) {
    return std::clamp(static_cast<float>(lvlCount) / 15.0f + 1.0f, 1.0f, 5.0f);
}

namespace {
constexpr float kTopSpeed = 150.0f;
constexpr float kTorque = 4500.0f;
}  // namespace

// Reaches its cap at factor 2, which is 15 levels; torque reaches its own at 19.
float BotDifficulty::TopSpeed(float factor) { return std::clamp(factor * kTopSpeed, kTopSpeed, 300.0f); }

float BotDifficulty::Torque(float factor) { return std::clamp(factor * kTorque, kTorque, 10000.0f); }

float BotDifficulty::FactorFor(float topSpeed) { return topSpeed / kTopSpeed; }
