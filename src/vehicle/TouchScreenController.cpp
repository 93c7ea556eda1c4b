/*
 * Feeds the live input to FingerSteering for the player's car and starts the race on the first
 * accepted touch. Start finds the car and the screen width; Update then runs one Frame per game
 * frame, passing a test that turns away touches on the interface. That test casts at the pointer
 * position and looks for a hit on the UI layer.
 */
#include "vehicle/TouchScreenController.h"

#include "sound/GameSounds.h"

#include "platform/core/Find.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "race/GameManager.h"
#include "ui/UIManager.h"
#include "vehicle/CarPathController.h"


void TouchScreenController::Construct(UIManager* manager) { _uiManager = manager; }

void TouchScreenController::Start() {
    UILayer = LayerMask::NameToLayer("UI");
    // Read once here; FingerSteering uses it to turn pixels into the -1 to +1 range and to place
    // the keys' touch.
    xPosScreen = static_cast<float>(Screen::width);
    if (xPosScreen <= 0.0f)
        Debug::LogError("TouchScreenController on '" + sceneObject().name +
                        "': the screen is 0 pixels wide, so touches drive the car but cannot steer it");
    controller = FindComponent<CarPathController>();
    if (!controller)
        Debug::LogError("TouchScreenController on '" + sceneObject().name +
                        "' found no CarPathController: the race has no player's car to steer");
}

void TouchScreenController::Update() {
    // The car is gone (changed in the shop); the scene reloads next.
    if (!controller) return;
    // A finger that slides off the open car shop's panel must not start the race behind it.
    const auto ignored = [this](bool fromKeys) {
        // Keys skip the pointer test, since where the pointer rests says nothing about them, but
        // an open shop blocks both.
        return (!fromKeys && IsPointerOverUIElement()) || GameManager::ShopOpen();
    };
    // Frame sets gameStarted in the same call that returns true, so later touches steer without
    // starting the race again. The body may be null; Frame then skips the slowing down.
    if (Frame(Input::state(), ignored, *controller, controller->m_Rigidbody.get(), Time::deltaTime)) StartRace();
}

bool TouchScreenController::IsPointerOverUIElement() const {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

bool TouchScreenController::IsPointerOverUIElement(const std::vector<RaycastResult>& results) const {
    // Hits on other layers do not count, so only interface elements hold a touch back.
    return std::any_of(results.begin(), results.end(),
                       [this](const RaycastResult& r) { return r.sceneObject && r.sceneObject->layer() == UILayer; });
}

std::vector<RaycastResult> TouchScreenController::GetEventSystemRaycastResults() {
    return GetEventSystemRaycastResults(Input::mousePosition());
}

std::vector<RaycastResult> TouchScreenController::GetEventSystemRaycastResults(Vector2 position) {
    std::vector<RaycastResult> results;
    EventSystem* system = EventSystem::current();
    // Without an event system the list is empty, so no touch counts as being on the interface.
    if (!system) return results;
    PointerEventData pointer(system);
    pointer.position = position;
    system->RaycastAll(pointer, results);
    return results;
}

void TouchScreenController::StartRace() {
    GameSounds::StopMusic();
    // The interface and the game manager are each optional here: a scene lacking one still runs
    // the other step.
    if (_uiManager) _uiManager->ShowGameplay(false, false);
    if (GameManager::inst) GameManager::inst->StartGame();
}
