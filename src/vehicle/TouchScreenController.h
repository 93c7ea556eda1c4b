#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RaycastResult.h"
#include "vehicle/FingerSteering.h"

#include <vector>

class CarPathController;
class UIManager;

// The player's one finger on the player's car (FingerSteering, from the live input). The race's
// first touch starts the race. Touches on the race screen's buttons belong to the buttons.
class TouchScreenController : public Behaviour<TouchScreenController>, public FingerSteering {
public:
    Ref<CarPathController> controller;
    int UILayer = 0;
    Ref<UIManager> _uiManager;

    void Construct(UIManager* manager);
    void Start() override;
    void Update() override;

    bool IsPointerOverUIElement() const;
    bool IsPointerOverUIElement(const std::vector<RaycastResult>& results) const;
    static std::vector<RaycastResult> GetEventSystemRaycastResults();
    // The interface elements under `position` (pixels from the bottom-left corner).
    static std::vector<RaycastResult> GetEventSystemRaycastResults(Vector2 position);

private:
    void StartRace();
};
