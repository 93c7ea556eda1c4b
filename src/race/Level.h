#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <string>
#include <vector>

class Finish;
class WaypointCircuit;

// Describes one level; on creation it brings in the shared map layout named by fixedMapName.
class Level : public Behaviour<Level> {
public:
    Ref<Transform> startPoint;
    Ref<Transform> shopPoint;
    Ref<Finish> finish;
    bool hasCoins = false;
    bool hasHearts = true;
    std::string fixedMapName = "Map_v1";
    Ref<SceneObject> roadsActivate;
    Ref<Transform> instatiatedFixedMap;
    std::vector<Ref<Transform>> carsPos;
    Ref<WaypointCircuit> waypointCircuit;

    bool HasHearts() const { return hasHearts; }
    void SetHasHearts(bool value) { hasHearts = value; }

    void Awake() override;
};
