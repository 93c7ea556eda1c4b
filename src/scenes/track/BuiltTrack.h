#pragma once

#include "platform/core/Object.h"

#include <vector>

class SceneObject;
class WaypointCircuit;

// What BuildTrack made, for the race set-up to wire its components to.
struct BuiltTrack {
    Ref<WaypointCircuit> circuit;
    Ref<SceneObject> checkpointsHolder;
    Ref<SceneObject> finish;  // the trigger volume
    std::vector<Ref<SceneObject>> finishSlots;
    Ref<SceneObject> cameraMoveTo, cameraLookAt;
    Ref<SceneObject> playerStart;
    std::vector<Ref<SceneObject>> botStarts;
    Ref<SceneObject> shopPoint;
    std::vector<Ref<SceneObject>> respawnPoints;

    // Where the behaviour of the level's moving and collectable things goes, entry i for entry
    // i of the level's list: the moving body of each trap (its motion component belongs on it),
    // each coin, the spinning blades of each vent, and each arrow row, whose children are its
    // arrows in chase order.
    std::vector<Ref<SceneObject>> traps;
    std::vector<Ref<SceneObject>> coins;
    std::vector<Ref<SceneObject>> vents;
    std::vector<Ref<SceneObject>> arrowRows;
};
