#pragma once

struct PointerEventData;

// Pressed and released over this object: a tap.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
