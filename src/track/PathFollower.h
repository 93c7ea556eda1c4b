#pragma once

#include "platform/core/Component.h"

class WaypointCircuit;

// Moves its object along the level's route at a steady speed, a little above the road.
class PathFollower final : public Behaviour<PathFollower> {
public:
    float speed = 5.0f;  // along the route, units per second; also the rocket's homing speed
    float yOffset = 2.0f;
    Ref<WaypointCircuit> circuit;
    bool followPath = true;
    float progressDistance = 0.0f;

    void OnEnable() override;
    void Update() override;
};
