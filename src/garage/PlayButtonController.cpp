/*
 * Switches off the objects of the race's GameManager and StartCounter on waking, passing over
 * either one the scene lacks.
 */
#include "garage/PlayButtonController.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "race/GameManager.h"
#include "race/StartCounter.h"

void PlayButtonController::Awake() {
    if (auto* game = FindComponent<GameManager>()) game->sceneObject().SetActive(false);
    if (auto* counter = FindComponent<StartCounter>()) counter->sceneObject().SetActive(false);
}
