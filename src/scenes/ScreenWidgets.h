#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextAnchor.h"
#include "scenes/ScreenPlacement.h"

#include <string>

class SceneObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI

// Building blocks of the portrait screens, laid out in reference pixels of 1080 x 1920. Labels
// use best fit and never catch the pointer; buttons and modal panels do.
struct ScreenWidgets {
    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1.0f};
    static constexpr Color kBlue{0.2f, 0.5f, 0.9f, 1.0f};
    static constexpr Color kOrange{1.0f, 0.55f, 0.1f, 1.0f};
    static constexpr Color kGrey{0.42f, 0.45f, 0.52f, 1.0f};
    static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
    // Below this, reference pixels of text turn unreadable on a 540-pixel-wide phone.
    static constexpr int kSmallestText = 24;
    // The advert banner's strip along the bottom edge (50 units of 3 reference pixels) and a gap:
    // what sits at the bottom of a screen stands on this line, in sight and in reach.
    static constexpr float kAboveBanner = 190.0f;

    // `anchor` is both the anchor and the pivot, so `offset` reads as the distance from that
    // corner, edge or centre of the parent (x right, y up).
    static SceneObject* Widget(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset,
                               Vector2 size);
    // Covers the parent, less `inset` all round.
    static SceneObject* Filler(SceneObject& parent, const std::string& name, float inset = 0.0f);
    static UI::Image* Picture(SceneObject& object, Sprite sprite, Color color = kWhite, bool catchesPointer = false);
    static UI::Text* Style(SceneObject& object, const std::string& text, int largest,
                           TextAnchor alignment = TextAnchor::MiddleCenter);
    static UI::Text* Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                           Vector2 offset, Vector2 size, int largest, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded button with an optional caption, its child "Caption".
    static UI::Button* MakeButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset,
                                  Vector2 size, Color color, const std::string& caption);
    // A full-screen dimmed panel that keeps touches off what is behind it.
    static SceneObject* Modal(SceneObject& parent, const std::string& name);
    // A rounded translucent box.
    static SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset,
                            Vector2 size);

    // The same from an entry of a screen's table, entered under it in the screen's names.
    static SceneObject* Place(SceneObject& parent, const Placement& at);
    static UI::Text* PlaceLabel(SceneObject& parent, const Placement& at, const std::string& text,
                                TextAnchor alignment = TextAnchor::MiddleCenter);
    static UI::Button* PlaceButton(SceneObject& parent, const Placement& at, Color color, const std::string& caption);
    static SceneObject* PlaceBox(SceneObject& parent, const Placement& at);
    // A part that recurs inside several widgets (the badge on each power-up button): placed
    // from its entry, but not named on the screen, where it would name more than one.
    static SceneObject* Part(SceneObject& parent, const Placement& at);
    static UI::Text* PartLabel(SceneObject& parent, const Placement& at, const std::string& text,
                               TextAnchor alignment = TextAnchor::MiddleCenter);
    // `size` less `inset` all round: what a filler with that inset covers.
    static constexpr Vector2 Inset(Vector2 size, float inset) { return {size.x - 2.0f * inset, size.y - 2.0f * inset}; }
};
