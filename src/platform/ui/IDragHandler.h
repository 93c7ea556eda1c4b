#pragma once

struct PointerEventData;

// Every move of a dragging pointer.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
