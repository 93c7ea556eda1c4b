#pragma once

struct PointerEventData;

// A press landed on this object or a child that does not take presses itself.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
