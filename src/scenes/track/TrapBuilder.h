#pragma once

#include "scenes/level/LevelData.h"

class SceneObject;
class Scene;
struct TrackPalette;

// One trap: a holder at the trap's place carrying the fixed frame (tagged "Obstacle") and the
// moving body (tagged "Trap", a kinematic Rigidbody with its collider). The body rests at the
// identity under its holder, since the barrier's motion sets local rotations; a barrier's
// body is its hinge, the boom reaching out along its right.
struct TrapBuilder {
    // Returns the moving body.
    static SceneObject* Build(Scene& scene, const LevelData& level, const TrapData& trap, const TrackPalette& palette);
};
