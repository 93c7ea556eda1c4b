/*
 * Makes the player lose through GameManager when the entering collider belongs to the current car.
 */
#include "tracking/InstatantFailTrigger.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "race/GameManager.h"
#include "tracking/CarCollition.h"

void InstatantFailTrigger::OnTriggerEnter(Collider& other) {
    Debug::Log(other.sceneObject().name + "  on instant lose");
    GameManager* game = GameManager::inst.get();
    if (!game || !game->currentCar) return;
    // The collider may sit on a child object, so its topmost parent is compared with the car.
    if (&other.transform().root() != &game->currentCar->transform()) return;
    game->InstantLose();
    Debug::Log("instantLose");
}
