/*
 * Supplies what drawable elements share: their rectangle, a default preferred size and the final
 * colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/InterfaceRect.h"

namespace UI {

InterfaceRect& Graphic::interfaceRect() const { return InterfaceRect::Of(sceneObject()); }

void Graphic::Awake() { interfaceRect(); }

Vector2 Graphic::preferredSize() const { return interfaceRect().rect().size(); }

// Alphas multiply as well: 0.5 in color, 0.5 in the tint and a group at 1 leave 0.25.
Color Graphic::FinalColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace UI
