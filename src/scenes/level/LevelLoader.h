#pragma once

#include "scenes/level/LevelData.h"

#include <optional>
#include <string>

struct LevelLoadResult {
    std::optional<LevelData> level;
    std::string error;  // "<file>: <field>: <what was expected>", empty when level is set
};

// Reads a level file into LevelData and resolves every route placement to its world pose.
// Load refuses a level that ValidateLevel finds faults in (what the race relies on), naming
// the file and the field; Parse and LoadUnchecked check only the file's form.
//
// The file, in metres, seconds and degrees; unknown keys are errors, [..] marks optional:
//   level (1..15), moneyForLevel, hasCoins, hasHearts
//   route: [[x, y, z], ...]    control points from the start to the end of the road (RouteSpline)
//   road: {width, thickness, wallHeight, wallThickness, [openEdges: [{from, to, [side]}]]}
//         walls run on both sides except along open edges (side left|right|both, default both)
//   A place is {at, [offset], [height], [yaw]}: metres along the route, to its right, above
//   the road, and degrees turned right from its direction. Boxes are centred on their place.
//   checkpoints: [at, ...]     in the order they are passed; respawns: [at, ...] volumes
//   finish: {at, [depth], slots: [place, ...], moveTo: place, lookAt: place}
//   playerStart: place, botStarts: [place, ...], shopPoint: place
//   [traps]: [place + {kind, size: [x, y, z], ...}] with the component's fields by kind:
//       barrier secondsTillNextExecute; hammer secondsTillNextExecute, length;
//       sliding [secondsTillNextExecute = 3], [type = easeInQuad], length;
//       rotating [rotateTime = 3], [type], [rotationVector = x|y|z], [rotatingAngle = 1]
//       type is an easing name or number (EaseType)
//   [coinRows]: [{from, count, [spacing = 3], [offset], [toOffset = offset], [height = 1]}]
//   [badstuff], [instantFail]: [place + {size}]
//   [vents]: [place + {speed}]
//   [arrowRows]: [{from, count, [spacing = 4], [offset], [height = 1], pointing, normal, hilighted}]
//       pointing left|right; colours [r, g, b, a]
class LevelLoader {
public:
    // Only regular files below File::kReadLimit are read.
    static LevelLoadResult Load(const std::string& path);
    static LevelLoadResult LoadUnchecked(const std::string& path);
    // `source` names the text in messages, as a path would.
    static LevelLoadResult Parse(const std::string& text, const std::string& source);
    // dataPath()/levels/level_NN.json for level 1 ... kLevelCount.
    static std::string PathOf(int level);
};
