/*
 * Counts entries into this car's own marker and passes each new count to RaceManager, which moves
 * the marker on and compares places.
 */
#include "tracking/CarCpManager.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "race/GameConstants.h"
#include "tracking/RaceManager.h"

#include <string>

void CarCpManager::Start() {
    if (SceneObject* holder = SceneObject::FindWithTag(Tag::kRaceManager)) raceManager = holder->GetComponent<RaceManager>();
}

void CarCpManager::OnTriggerEnter(Collider& other) {
    // Car 2 reacts only to "Check2", so the other cars' markers are ignored.
    if (!other.sceneObject().CompareTag("Check" + std::to_string(carNumber))) return;
    ++cpCrossed;
    raceManager->CarCollectedCp(carNumber, cpCrossed, touchedCheckpoint);
}

float CarCpManager::GetCurrentDistance() {
    // The total grows at most once per crossing count. Both counters start at 0, so nothing is
    // added before the first crossing.
    if (currentCp == static_cast<float>(cpCrossed)) return currentDistance;
    // After the last checkpoint there is no next one to measure to.
    if (cpCrossed >= static_cast<int>(RaceManager::checkpointPositions.size())) return currentDistance;
    currentDistance += Vector3::Distance(transform().position(),
                                         RaceManager::checkpointPositions[static_cast<size_t>(cpCrossed)]->position());
    currentCp = static_cast<float>(cpCrossed);
    return currentDistance;
}
