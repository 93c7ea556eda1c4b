#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/IDragHandler.h"

class InterfaceRect;

// A row wider than the screen, dragged sideways with the finger: `content` slides inside this
// object's rectangle and stops where its first or last element meets the edge.
class DragScroller final : public Behaviour<DragScroller>, public IDragHandler {
public:
    Ref<InterfaceRect> content;

    void OnDrag(PointerEventData& eventData) override;
    // The row changes length as the tabs switch; it is held in bounds every frame.
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void MoveBy(float screenPixels);
};
