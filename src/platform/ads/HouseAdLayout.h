#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextAnchor.h"

#include <string>

class SceneObject;
namespace UI {
class Image;
class Text;
}  // namespace UI

// The few widgets house adverts are made of, laid out on the interface's reference screen.
namespace HouseAdLayout {
// A screen-space canvas on an object that lives across scene changes, over everything else.
SceneObject& OverlayCanvas(const std::string& name, int sortingOrder);
// `anchor` is also the pivot, so `offset` is measured from that point of the parent.
SceneObject& Widget(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size);
SceneObject& Filler(SceneObject& parent, const std::string& name);
UI::Image& Picture(SceneObject& object, Sprite sprite, Color color, bool catchesPointer);
UI::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 offset,
                Vector2 size, int largest, TextAnchor alignment = TextAnchor::MiddleCenter);
}  // namespace HouseAdLayout
