#pragma once

#include "platform/core/Object.h"

#include <vector>

class GameObject;
class WaypointCircuit;

// What BuildTrack made, for the race set-up to wire its components to.
struct BuiltTrack {
    Ref<WaypointCircuit> circuit;
    Ref<GameObject> checkpointsHolder;
    Ref<GameObject> finish;  // the trigger volume
    std::vector<Ref<GameObject>> finishSlots;
    Ref<GameObject> cameraMoveTo, cameraLookAt;
    Ref<GameObject> playerStart;
    std::vector<Ref<GameObject>> botStarts;
    Ref<GameObject> shopPoint;
    std::vector<Ref<GameObject>> respawnPoints;

    // Where the behaviour of the level's moving and collectable things goes, entry i for entry
    // i of the level's list: the moving body of each trap (its motion component belongs on it),
    // each coin, the spinning blades of each vent, and each arrow row, whose children are its
    // arrows in chase order.
    std::vector<Ref<GameObject>> traps;
    std::vector<Ref<GameObject>> coins;
    std::vector<Ref<GameObject>> vents;
    std::vector<Ref<GameObject>> arrowRows;
};
