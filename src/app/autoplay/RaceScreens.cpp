/*
 * Answers what is on screen now from the live game manager and the active scene, keeping no state
 * of its own.
 */
#include "app/autoplay/RaceScreens.h"

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "tracking/CarCollition.h"
#include "ui/UIManager.h"

namespace RaceScreens {

bool Shown(const Ref<SceneObject>& object) { return object && object->activeInHierarchy(); }

// Null as soon as gameStarted is set, so callers must save what they need from the start screen
// beforehand.
UIManager* StartScreen() {
    GameManager* game = GameManager::inst.get();
    if (!game || !game->currentCar || game->gameStarted || !game->_uiManager) return nullptr;
    UIManager* ui = game->_uiManager.get();
    return Shown(ui->playGame) ? ui : nullptr;
}

// Null while no GameManager exists.
UIManager* RaceScreen() {
    GameManager* game = GameManager::inst.get();
    return game ? game->_uiManager.get() : nullptr;
}

bool InGarageScene() { return SceneManager::GetActiveScene().buildIndex() == SceneIndex::kGarage; }

}  // namespace RaceScreens
