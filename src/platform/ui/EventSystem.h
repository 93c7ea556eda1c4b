#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastCache.h"
#include "platform/ui/RaycastResult.h"

#include <map>
#include <vector>

class SceneObject;
struct Touch;

// Turns touches (and the mouse, which Input reports as a touch) into pointer events on the
// interface: down, up, click, and begin/drag/end; the Return key presses the shown main button
// (MainButton). One per scene, reached through current().
class EventSystem final : public Behaviour<EventSystem> {
public:
    // The first active event system; null when there is none.
    static EventSystem* current();

    // Screen pixels a press must travel before it becomes a drag.
    float pixelDragThreshold = 10.0f;

    EventSystem() = default;
    // A copy takes the settings, not the pointers in flight.
    EventSystem(const EventSystem& other);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Every element under data.position, top-most first: raycast targets on active objects,
    // enabled, in canvas groups that block the pointer.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    SceneObject* currentSelectedObject() const { return selected_.get(); }
    void SetSelectedObject(SceneObject* object) { selected_ = object; }

private:
    void PressMainButton();
    void Press(PointerEventData& data);
    void Move(PointerEventData& data, Vector2 position, bool lifting);
    void Release(PointerEventData& data, bool canceled);
    void LetGoOfEveryFinger();
    // After each handler Update calls: a handler that switched this system off has its fingers
    // let go now, once the pointer it was told about is no longer being worked on.
    bool LetGoIfSwitchedOff();
    RaycastResult TopHit(Vector2 position) const;

    std::map<int, PointerEventData> pointers_;
    bool walkingPointers_ = false;  // inside Update, whose walk of pointers_ must not be cleared under it
    bool letGoPending_ = false;
    Ref<SceneObject> selected_;
    mutable RaycastCache raycasts_;
};
