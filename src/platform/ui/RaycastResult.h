#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

// One interface element under a screen point.
struct RaycastResult {
    Ref<SceneObject> sceneObject;
    Ref<UI::Graphic> graphic;
    Vector2 screenPosition;
    // Place in the drawing order over all canvases; higher is nearer the viewer.
    int depth = 0;
};
