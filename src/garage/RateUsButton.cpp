/*
 * Opens the address from GarageController::StorePage, the same one Settings uses.
 */
#include "garage/RateUsButton.h"

#include "garage/GarageController.h"
#include "platform/app/Application.h"

void RateUsButton::OnPointerClick(PointerEventData&) { Application::OpenAddress(GarageController::StorePage()); }
