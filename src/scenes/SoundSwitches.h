#pragma once

#include "scenes/ScreenPlacement.h"

class SceneObject;

// The settings panels' row of two-state buttons: sound, music and vibration, each green while on
// and grey while off.
struct SoundSwitches {
    static void Place(SceneObject& box, const Placement& sound, const Placement& music, const Placement& vibration);
};
