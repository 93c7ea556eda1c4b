#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RaycastResult.h"

class EventSystem;

// One pointer (a finger, or the mouse) as the event system follows it from press to release.
// Positions are screen pixels from the bottom-left corner.
struct PointerEventData {
    explicit PointerEventData(EventSystem* system = nullptr) : eventSystem(system) {}

    EventSystem* eventSystem = nullptr;
    int pointerId = 0;
    Vector2 position;
    // Movement since the last event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // What the press landed on, and the objects that took the press and the drag.
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    // Still a click if released over the object that took the press.
    bool eligibleForClick = false;
};
