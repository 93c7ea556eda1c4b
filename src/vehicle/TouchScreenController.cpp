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

#include <algorithm>
#include <cmath>

void TouchScreenController::Construct(UIManager* manager) { _uiManager = manager; }

void TouchScreenController::Start() {
    UILayer = LayerMask::NameToLayer("UI");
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
    CarPathController& driver = *controller;
    const float k = std::clamp(sensetivty * Time::deltaTime, 0.0f, 1.0f);

    driver.targetOffset = targetOffset;
    const std::optional<Touch> keys = drivingKeys_.Read(xPosScreen);
    if (Input::touchCount() == 0 && !keys) {
        if (Rigidbody* body = driver.m_Rigidbody.get()) {
            const Vector3 velocity = body->velocity();
            body->SetVelocity(velocity + (Vector3::zero - velocity) * k);
        }
        driver.m_Driving = false;
        targetOffset += (0.0f - targetOffset) * k;
        return;
    }

    // A real finger or the mouse comes first; the keys point at no button.
    const bool fromKeys = Input::touchCount() == 0;
    const Touch touch = fromKeys ? *keys : Input::GetTouch(0);
    // A finger that slides off the open car shop's panel must not start the race behind it.
    if ((!fromKeys && IsPointerOverUIElement()) || GameManager::ShopOpen()) return;
    const bool beganOrMoved = touch.phase == TouchStage::Began || touch.phase == TouchStage::Moved;
    if (beganOrMoved) {
        if (!gameStarted) StartRace();
    } else if (!gameStarted) {
        return;
    }

    driver.delta = std::min(std::abs(deltaTouch), 1.0f);
    const float x = NormalisedX(touch.position.x);
    if (touch.phase == TouchStage::Began) {
        // Wherever the finger lands counts as straight ahead; the keys always land on the centre line.
        touchPosition = fromKeys ? 0.0f : x;
        driver.m_Driving = true;
    }
    if (beganOrMoved) deltaTouch = std::clamp(x - touchPosition, -1.0f, 1.0f);
    targetOffset += (deltaTouch * maxTurnOffset - targetOffset) * k;
}

bool TouchScreenController::IsPointerOverUIElement() const {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

bool TouchScreenController::IsPointerOverUIElement(const std::vector<RaycastResult>& results) const {
    return std::any_of(results.begin(), results.end(),
                       [this](const RaycastResult& r) { return r.sceneObject && r.sceneObject->layer() == UILayer; });
}

std::vector<RaycastResult> TouchScreenController::GetEventSystemRaycastResults() {
    std::vector<RaycastResult> results;
    EventSystem* system = EventSystem::current();
    if (!system) return results;
    PointerEventData pointer(system);
    pointer.position = Input::mousePosition();
    system->RaycastAll(pointer, results);
    return results;
}

float TouchScreenController::NormalisedX(float pixels) const {
    // Dividing by a zero width would leave the aim NaN for the rest of the race.
    return xPosScreen > 0.0f ? 2.0f * pixels / xPosScreen - 1.0f : 0.0f;
}

void TouchScreenController::StartRace() {
    GameSounds::StopMusic();
    if (_uiManager) _uiManager->ShowGameplay(false, false);
    if (GameManager::inst) GameManager::inst->StartGame();
    gameStarted = true;
}
