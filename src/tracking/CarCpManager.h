#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class RaceManager;

// Counts a car's crossings of its own checkpoint marker and holds its live place.
class CarCpManager : public Behaviour<CarCpManager> {
public:
    bool isTarget = true;
    int carNumber = 0;
    int cpCrossed = 0;
    int carPosition = 0;
    Ref<RaceManager> raceManager;
    Ref<Transform> touchedCheckpoint;
    float currentDistance = 0.0f;
    float currentCp = 0.0f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    float GetCurrentDistance();
};
