#pragma once

#include "scenes/level/LevelData.h"

#include <optional>
#include <string>

struct LevelLoadResult {
    std::optional<LevelData> level;
    std::string error;  // "<file>: <field>: <what was expected>", empty when level is set
};

// Reads a level file into LevelData and resolves every route placement to its world pose.
// Only the file's form is checked here; ValidateLevel checks what the race relies on, and a
// level should be built only when that finds nothing.
class LevelLoader {
public:
    static constexpr int kLevelCount = 15;

    static LevelLoadResult Load(const std::string& path);
    // `source` names the text in messages, as a path would.
    static LevelLoadResult Parse(const std::string& text, const std::string& source);
    // dataPath()/levels/level_NN.json for level 1 ... kLevelCount.
    static std::string PathOf(int level);
};
