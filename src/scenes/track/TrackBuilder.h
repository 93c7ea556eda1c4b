#pragma once

#include "scenes/level/LevelData.h"
#include "scenes/track/BuiltTrack.h"

class Scene;

// Turns a level into the scene objects of its track: the road ("Ground") and its walls
// ("Border"), the route, checkpoints, respawn volumes, the finish with its parking slots and
// camera viewpoint, the start places, traps, obstacles, coins, scenery, the terrain below
// (where fallen cars land), the sky and the sun. Adds the tags they carry to the scene, and
// the checkpoint marker tags of every car the level can race. Expects a level that
// ValidateLevel passes.
BuiltTrack BuildTrack(Scene& scene, const LevelData& level);
