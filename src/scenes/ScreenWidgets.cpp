/*
 * Builds interface objects in layers: a rectangle is created under its parent, then a picture,
 * label or button is added to it. The calls that take a table entry unpack it into these same
 * steps. The Place family then registers the result with the nearest registry above, while the
 * Part family stops short of that. A registry must therefore be on the screen's root before its
 * widgets are placed.
 */
#include "scenes/ScreenWidgets.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenNames.h"
#include "scenes/UiPictures.h"

namespace {

// Runs after the widget has its parent, since the registry is found by climbing from it. Under no
// registry the widget is still returned, just not findable by entry.
SceneObject* Named(SceneObject* widget, const Placement& at) {
    if (ScreenNames* names = ScreenNames::Above(*widget)) names->Add(at, *widget);
    return widget;
}

}  // namespace

SceneObject* ScreenWidgets::Widget(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset,
                                   Vector2 size) {
    SceneObject* object = parent.CreateChild(name);
    InterfaceRect& rect = InterfaceRect::Of(*object);
    // With both anchors on one point the size delta is the size itself. An entry at the bottom
    // right with offset (-40, 190) puts the widget's own bottom right corner 40 left of and 190
    // above the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return object;
}

SceneObject* ScreenWidgets::Filler(SceneObject& parent, const std::string& name, float inset) {
    SceneObject* object = parent.CreateChild(name);
    InterfaceRect& rect = InterfaceRect::Of(*object);
    rect.SetAnchors(Vector2::zero, Vector2::one);
    // The anchors span the parent, so the size delta is the difference from its size: inset 16 in
    // a 290 x 130 box leaves 258 x 98.
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect.SetAnchoredPosition(Vector2::zero);
    return object;
}

UI::Image* ScreenWidgets::Picture(SceneObject& object, Sprite sprite, Color color, bool catchesPointer) {
    auto* image = object.AddComponent<UI::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    // The default for icons; callers whose sprite must fill the rectangle turn it off through the
    // returned image.
    image->preserveAspect = true;
    image->raycastTarget = catchesPointer;
    return image;
}

UI::Text* ScreenWidgets::Style(SceneObject& object, const std::string& text, int largest, TextAnchor alignment) {
    auto* label = object.AddComponent<UI::Text>();
    label->text = text;
    label->color = kWhite;
    label->bold = true;
    label->alignment = alignment;
    label->fontSize = largest;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = kSmallestText;
    label->resizeTextMaxSize = largest;
    label->raycastTarget = false;
    return label;
}

UI::Text* ScreenWidgets::Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                               Vector2 offset, Vector2 size, int largest, TextAnchor alignment) {
    return Style(*Widget(parent, name, anchor, offset, size), text, largest, alignment);
}

UI::Button* ScreenWidgets::MakeButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset,
                                      Vector2 size, Color color, const std::string& caption) {
    SceneObject* object = Widget(parent, name, anchor, offset, size);
    Picture(*object, UiPictures::ButtonBackground(color, size), kWhite, true)->preserveAspect = false;
    auto* button = object->AddComponent<UI::Button>();
    // Both figures follow the height: a button 150 high gets a caption inset of 27 on every side,
    // leaving 96 for letters of at most 67, as the cast drops the fraction. An empty caption
    // creates no child.
    if (!caption.empty())
        Style(*Filler(*object, "Caption", size.y * 0.18f), caption, static_cast<int>(size.y * 0.45f));
    return button;
}

SceneObject* ScreenWidgets::Modal(SceneObject& parent, const std::string& name) {
    SceneObject* panel = Filler(parent, name);
    // The tint goes on an empty sprite, and catching the pointer is what holds touches back. It
    // covers only its parent, so that must span the screen.
    Picture(*panel, Sprite(), kDim, true);
    return panel;
}

SceneObject* ScreenWidgets::Box(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset,
                                Vector2 size) {
    SceneObject* box = Widget(parent, name, anchor, offset, size);
    Picture(*box, UiPictures::Panel(size))->preserveAspect = false;
    return box;
}

SceneObject* ScreenWidgets::Place(SceneObject& parent, const Placement& at) { return Named(Part(parent, at), at); }

UI::Text* ScreenWidgets::PlaceLabel(SceneObject& parent, const Placement& at, const std::string& text,
                                    TextAnchor alignment) {
    UI::Text* label = PartLabel(parent, at, text, alignment);
    Named(&label->sceneObject(), at);
    return label;
}

UI::Button* ScreenWidgets::PlaceButton(SceneObject& parent, const Placement& at, Color color,
                                       const std::string& caption) {
    UI::Button* button = MakeButton(parent, at.name, at.anchor, at.offset, at.size, color, caption);
    Named(&button->sceneObject(), at);
    return button;
}

SceneObject* ScreenWidgets::PlaceBox(SceneObject& parent, const Placement& at) {
    return Named(Box(parent, at.name, at.anchor, at.offset, at.size), at);
}

SceneObject* ScreenWidgets::Part(SceneObject& parent, const Placement& at) {
    return Widget(parent, at.name, at.anchor, at.offset, at.size);
}

UI::Text* ScreenWidgets::PartLabel(SceneObject& parent, const Placement& at, const std::string& text,
                                   TextAnchor alignment) {
    // The entry needs its text size set: the default 0 would put the largest size below the
    // smallest, 24.
    return Label(parent, at.name, text, at.anchor, at.offset, at.size, at.textSize, alignment);
}
