/*
 * Writes the selected gear into the shared InputSystem state and swaps the visible button. Passing
 * zero to SetVert clears the handbrake as well as the pedal value, whichever gear is selected.
 */
#include "vehicle/Gear.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "vehicle/InputSystem.h"

void Gear::SetDrive() {
    InputSystem::gear = 1.0f;
    InputSystem::SetVert(0.0f);
    Show(true);
}

void Gear::SetReverse() {
    InputSystem::gear = -1.0f;
    InputSystem::SetVert(0.0f);
    Show(false);
}

void Gear::RemapReferences(const CloneMap& map) {
    map.Remap(drive);
    map.Remap(reverse);
}

void Gear::Show(bool driveShown) {
    if (reverse) reverse->sceneObject().SetActive(!driveShown);
    if (drive) drive->sceneObject().SetActive(driveShown);
}
