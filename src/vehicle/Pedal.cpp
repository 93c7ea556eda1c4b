/*
 * Translates press and release into pedal values of 1 and -1 for InputSystem.
 */
#include "vehicle/Pedal.h"

#include "vehicle/InputSystem.h"

void Pedal::OnPointerDown(PointerEventData& /*eventData*/) {
    InputSystem::SetVert(1.0f);
    InputSystem::SetHandbreake(0.0f);
}

void Pedal::OnPointerUp(PointerEventData& /*eventData*/) { InputSystem::SetVert(-1.0f); }
