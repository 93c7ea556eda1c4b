#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace UI {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

void Graphic::Awake() { rectTransform(); }

Vector2 Graphic::preferredSize() const { return rectTransform().rect().size(); }

Color Graphic::FinalColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace UI
