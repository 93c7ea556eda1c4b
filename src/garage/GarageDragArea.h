#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

class GarageController;

// The open part of the garage screen, behind the buttons: hands its presses and drags to the
// garage, which sits on the turntable in the world rather than on the interface.
class GarageDragArea final : public Behaviour<GarageDragArea>, public IPointerDownHandler, public IPointerUpHandler,
                             public IDragHandler {
public:
    Ref<GarageController> garage;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
};
