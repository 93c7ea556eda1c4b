/*
 * Sets up the race and keeps its places from checkpoint crossings. FindAllCars has to run first:
 * it fills cars, whose index becomes each car's carNumber, then gives out starting places and
 * markers. After that, CarCollectedCp moves the crossing car's marker to its next checkpoint and
 * ComparePositions may swap that car with the one just ahead.
 */
#include "tracking/RaceManager.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "race/GameConstants.h"
#include "tracking/CarCpManager.h"

#include <string>

namespace {
// The checkpoint list and the event are static and outlive a RaceManager, so an engine reset has
// to empty them.
const bool kStaticsReset = Engine::AddResetHook([] {
    RaceManager::checkpointPositions.clear();
    RaceManager::OnComparePos.Clear();
});
}  // namespace

void RaceManager::FindAllCars() {
    // Bots come first and the player last: with three bots the player gets carNumber 3 and starts
    // in place 4.
    for (SceneObject* bot : SceneObject::FindSceneObjectsWithTag(Tag::kBot)) cars.emplace_back(bot);
    cars.emplace_back(SceneObject::FindWithTag(Tag::kPlayer));
    totalCars = static_cast<int>(cars.size());
    totalCheckpoints = static_cast<int>(checkpointHolder->transform().childCount());
    // Both calls rely on the totals just computed.
    SetCarPosition();
    SetCheckpoints();
}

void RaceManager::SetCarPosition() {
    for (int i = 0; i < totalCars; ++i) {
        auto* manager = cars[static_cast<size_t>(i)]->GetComponent<CarCpManager>();
        manager->carPosition = i + 1;
        manager->carNumber = i;
    }
}

void RaceManager::SetCheckpoints() {
    // Replaces the whole static list, so checkpoints from an earlier race do not stay in it.
    checkpointPositions.assign(static_cast<size_t>(totalCheckpoints), {});
    for (int k = 0; k < totalCheckpoints; ++k)
        checkpointPositions[static_cast<size_t>(k)] = &checkpointHolder->transform().GetChild(static_cast<size_t>(k));
    checkpointForEachCar.assign(static_cast<size_t>(totalCars), {});
    if (checkpointPositions.empty()) {
        // Markers stand at checkpoint 0; without one the race still runs, untracked.
        Debug::LogError("RaceManager: '" + checkpointHolder->name +
                        "' has no checkpoints; the cars get no checkpoint markers and keep their starting places");
        return;
    }
    const Transform& first = *checkpointPositions.front();
    for (int c = 0; c < totalCars; ++c) {
        SceneObject* marker = Instantiate(*cp, first.position(), first.rotation());
        marker->name = "CP" + std::to_string(c);
        // The tag ends in the car's index, the same value as its carNumber, which is how
        // CarCpManager knows its own marker.
        marker->SetTag("Check" + std::to_string(c));
        checkpointForEachCar[static_cast<size_t>(c)] = marker;
    }
}

void RaceManager::CarCollectedCp(int carNumber, int cpNumber, Ref<Transform>& pos) {
    // The count after a crossing is also the index of the next checkpoint: the first crossing
    // sends 1 and moves the marker from checkpoint 0 to 1. With 5 checkpoints, a count of 5
    // returns here, before any move or comparison.
    if (cpNumber >= totalCheckpoints) return;
    Transform& marker = checkpointForEachCar[static_cast<size_t>(carNumber)]->transform();
    const Transform& checkpoint = *checkpointPositions[static_cast<size_t>(cpNumber)];
    marker.SetPosition(checkpoint.position());
    marker.SetRotation(checkpoint.rotation());
    // Gives the car a reference to its marker, whose height Respawner uses to detect a fall.
    pos = &marker;
    ComparePositions(carNumber);
}

// A car can leave mid-race (a car taken from the shop or the new-car screen replaces the
// player's): a gone car is passed over and keeps no one behind it.
void RaceManager::ComparePositions(int carNumber) {
    const SceneObject* crossing = cars[static_cast<size_t>(carNumber)].get();
    auto* mine = crossing ? crossing->GetComponent<CarCpManager>() : nullptr;
    if (mine && mine->carPosition != 1) {
        for (const Ref<SceneObject>& car : cars) {
            auto* ahead = car ? car->GetComponent<CarCpManager>() : nullptr;
            if (!ahead || ahead->carPosition != mine->carPosition - 1) continue;
            // A tie keeps the order, so the car that reached the count first stays ahead. Counts
            // of 4 in place 3 and 3 in place 2 swap; one crossing gains one place at most.
            if (ahead->cpCrossed < mine->cpCrossed) {
                --mine->carPosition;
                ++ahead->carPosition;
            }
            break;
        }
    }
    OnComparePos.Invoke();
}

float RaceManager::GetAllDistance() {
    float total = 0.0f;
    // Written as k + 1 because size() - 1 would wrap round on an empty list. Four checkpoints give
    // three legs; none or one gives 0.
    for (size_t k = 0; k + 1 < checkpointPositions.size(); ++k)
        total += Vector3::Distance(checkpointPositions[k]->position(), checkpointPositions[k + 1]->position());
    return total;
}

void RaceManager::RemapReferences(const CloneMap& map) {
    map.Remap(cp);
    map.Remap(checkpointHolder);
}
