#pragma once

#include "scenes/level/LevelData.h"

#include <ostream>
#include <string>
#include <vector>

// What the race relies on in a level, as "<field>: <problem>" lines; empty when it holds.
// The numbers behind the checks are below, so level designers can read them.
struct LevelRules {
    static constexpr int kMinBots = 3;
    static constexpr int kMaxBots = 6;
    static constexpr int kMinSlots = 8;
    static constexpr float kMaxRouteLength = 20000.0f;   // far past the longest race; bounds every walk along it
    static constexpr float kMinBendRadius = 25.0f;
    static constexpr float kMaxSpacingRatio = 3.0f;       // between neighbouring route segments
    static constexpr float kMaxGrade = 0.15f;
    static constexpr float kBridgeClearance = 8.0f;       // between road surfaces, one over the other
    static constexpr float kFallSafeHeight = 40.0f;       // the fall check fires at 50 m from the checkpoint
    static constexpr float kMinRealSeconds = 40.0f;
    static constexpr float kMaxRealSeconds = 120.0f;
    static constexpr float kCarLength = 5.5f;             // footprint kept clear around a start or slot
    static constexpr float kCarWidth = 2.8f;
    static constexpr float kMaxStartYaw = 10.0f;
    static constexpr float kPassGap = 4.0f;               // free road beside an obstacle
    static constexpr float kCentreLineClear = 1.2f;       // bots follow the centre line; facing an obstacle respawns them
};

std::vector<std::string> ValidateLevel(const LevelData& level);

// Loads and checks all shipped levels, writing "<file>: <problem>" per problem, or
// "all 15 levels valid". Returns the number of problems.
int ValidateAllLevels(std::ostream& out);
