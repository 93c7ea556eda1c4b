/*
 * Passes the tapped swatch's colour to the garage's picker and saves nothing itself; the colour is
 * read at the tap because GarageController tints a swatch only after creating it.
 */
#include "garage/CarColorButton.h"

#include "garage/GarageController.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"

void CarColorButton::Awake() { garageController = FindComponent<GarageController>(); }

void CarColorButton::OnPointerClick(PointerEventData&) {
    const auto* image = sceneObject().GetComponent<UI::Image>();
    if (!garageController || !garageController->colorPicker || !image) return;
    garageController->colorPicker->SetColor(image->color);
}
