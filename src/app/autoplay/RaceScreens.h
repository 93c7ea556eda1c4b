#pragma once

#include "platform/core/Object.h"

class SceneObject;
class UIManager;

// What the race and the garage show, as whoever plays reads it.
namespace RaceScreens {
bool Shown(const Ref<SceneObject>& object);
// The race screen, once its controller has set the race up and before it has started.
UIManager* StartScreen();
// The race screen of the race scene loaded, if one is.
UIManager* RaceScreen();
bool InGarageScene();
}  // namespace RaceScreens
