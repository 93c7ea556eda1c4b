/*
 * Builds the canvas, rectangles, pictures and labels that adverts are assembled from.
 * OverlayCanvas makes the root, Widget and Filler add child rectangles, and Picture and Label put
 * a graphic on one. Each returns what it made, so callers can nest it or adjust it.
 */
#include "platform/ads/HouseAdLayout.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"

namespace HouseAdLayout {

SceneObject& OverlayCanvas(const std::string& name, int sortingOrder) {
    SceneObject* root = SceneObject::Create(name);
    InterfaceRect::Of(*root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    // A scene change does not remove the canvas, so whoever opened it has to destroy it.
    KeepAcrossScenes(*root);
    return *root;
}

SceneObject& Widget(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    SceneObject* object = parent.CreateChild(name);
    InterfaceRect& rect = InterfaceRect::Of(*object);
    rect.SetAnchors(anchor, anchor);
    // With anchor {1, 1} and offset {-40, -40}, the top right corner sits 40 units in from the
    // parent's.
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return *object;
}

SceneObject& Filler(SceneObject& parent, const std::string& name) {
    SceneObject* object = parent.CreateChild(name);
    InterfaceRect& rect = InterfaceRect::Of(*object);
    rect.SetAnchors(Vector2::zero, Vector2::one);
    rect.SetSizeDelta(Vector2::zero);
    rect.SetAnchoredPosition(Vector2::zero);
    return *object;
}

UI::Image& Picture(SceneObject& object, Sprite sprite, Color color, bool catchesPointer) {
    auto* image = object.AddComponent<UI::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = catchesPointer;
    return *image;
}

UI::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 offset,
                Vector2 size, int largest, TextAnchor alignment) {
    auto* label = Widget(parent, name, anchor, offset, size).AddComponent<UI::Text>();
    label->text = text;
    label->color = Color::white;
    label->bold = true;
    label->alignment = alignment;
    label->fontSize = largest;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 20;
    // Long text shrinks from `largest` towards 20, so `largest` should not be below 20.
    label->resizeTextMaxSize = largest;
    // A label on a button must not take the press meant for the button.
    label->raycastTarget = false;
    return *label;
}

}  // namespace HouseAdLayout
