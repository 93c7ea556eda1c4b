#pragma once

#include "platform/core/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

// The on-screen pedal: held it drives in the selected gear, released it brakes.
class Pedal : public Behaviour<Pedal>, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};
