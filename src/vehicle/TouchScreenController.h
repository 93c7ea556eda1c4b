#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RaycastResult.h"
#include "vehicle/DrivingKeys.h"

#include <vector>

class CarPathController;
class UIManager;

// The player's one finger. A finger on the screen makes the car drive; dragging it sideways
// from where it landed aims the car beside the route; lifting it slows the car down. The race's
// first touch starts the race. Touches on the race screen's buttons belong to the buttons.
// With no finger down, the driving keys and a game pad are the finger (DrivingKeys).
class TouchScreenController : public Behaviour<TouchScreenController> {
public:
    // Per second, for both the aim and the slowing down.
    float sensetivty = 1.0f;
    float xPosScreen = 0.0f;
    // World units beside the route asked for by a full drag.
    float maxTurnOffset = 0.0f;
    Ref<CarPathController> controller;
    // Positive is right of the route.
    float targetOffset = 0.0f;
    // Where the current touch landed, -1 (left edge) ... +1 (right edge).
    float touchPosition = 0.0f;
    // Drag from touchPosition, -1 ... +1; kept after the finger lifts.
    float deltaTouch = 0.0f;
    bool gameStarted = false;
    int UILayer = 0;
    Ref<UIManager> _uiManager;

    void Construct(UIManager* manager);
    void Start() override;
    void Update() override;

    bool IsPointerOverUIElement() const;
    bool IsPointerOverUIElement(const std::vector<RaycastResult>& results) const;
    static std::vector<RaycastResult> GetEventSystemRaycastResults();

private:
    // -1 at the screen's left edge, +1 at its right edge.
    float NormalisedX(float pixels) const;
    void StartRace();

    DrivingKeys drivingKeys_;
};
