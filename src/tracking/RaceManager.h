#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <vector>

// Owns the race's cars and checkpoints, gives every car its own checkpoint marker and keeps
// the live places. One per race scene, on the object tagged "RaceManager".
class RaceManager : public Behaviour<RaceManager> {
public:
    // A listener of OnComparePos; it reads the places it needs itself.
    using ComparePos = std::function<void()>;

    std::vector<Ref<SceneObject>> cars;
    Ref<SceneObject> cp;
    Ref<SceneObject> checkpointHolder;
    static inline std::vector<Ref<Transform>> checkpointPositions;
    std::vector<Ref<SceneObject>> checkpointForEachCar;
    int totalCars = 0;
    int totalCheckpoints = 0;
    // Raised after every marker crossing, once the places are updated.
    static inline Event OnComparePos;

    void FindAllCars();
    void SetCarPosition();
    void SetCheckpoints();
    void CarCollectedCp(int carNumber, int cpNumber, Ref<Transform>& pos);
    void ComparePositions(int carNumber);
    static float GetAllDistance();

    void RemapReferences(const CloneMap& map) override;
};
