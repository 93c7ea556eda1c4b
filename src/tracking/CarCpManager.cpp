#include "tracking/CarCpManager.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "tracking/RaceManager.h"

#include <string>

void CarCpManager::Start() {
    if (GameObject* holder = GameObject::FindWithTag("RaceManager")) raceManager = holder->GetComponent<RaceManager>();
}

void CarCpManager::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Check" + std::to_string(carNumber))) return;
    ++cpCrossed;
    raceManager->CarCollectedCp(carNumber, cpCrossed, touchedCheckpoint);
}

float CarCpManager::GetCurrentDistance() {
    if (currentCp == static_cast<float>(cpCrossed)) return currentDistance;
    if (cpCrossed >= static_cast<int>(RaceManager::checkpointPositions.size())) return currentDistance;
    currentDistance += Vector3::Distance(transform().position(),
                                         RaceManager::checkpointPositions[static_cast<size_t>(cpCrossed)]->position());
    currentCp = static_cast<float>(cpCrossed);
    return currentDistance;
}
