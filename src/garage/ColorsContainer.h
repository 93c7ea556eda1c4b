#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SceneObject;
namespace UI {
class Image;
}

// The paint panel's row of swatches, made from one swatch template.
class ColorsContainer final : public Behaviour<ColorsContainer> {
public:
    Ref<SceneObject> colorImage;

    // A copy of colorImage as the last child of the row; `color` gets the copy's image.
    void InstantiateColorImage(UI::Image*& color);
    // Destroys every swatch. They leave the row at once, and the scene at the end of the frame.
    void ClearColors();
};
