#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/IPointerClickHandler.h"

class GarageController;

// One paint swatch: a tap puts its colour into the garage's colour picker.
class CarColorButton final : public Behaviour<CarColorButton>, public IPointerClickHandler {
public:
    Ref<GarageController> garageController;

    void Awake() override;
    void OnPointerClick(PointerEventData& eventData) override;
};
