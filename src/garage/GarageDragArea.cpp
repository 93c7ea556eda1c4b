/*
 * Passes press, release and drag on to the linked garage, which turns only between a press and its
 * release; without a garage they are dropped.
 */
#include "garage/GarageDragArea.h"

#include "garage/GarageController.h"

void GarageDragArea::OnPointerDown(PointerEventData& eventData) {
    if (garage) garage->OnPointerDown(eventData);
}

void GarageDragArea::OnPointerUp(PointerEventData& eventData) {
    if (garage) garage->OnPointerUp(eventData);
}

void GarageDragArea::OnDrag(PointerEventData& eventData) {
    if (garage) garage->OnDrag(eventData);
}
