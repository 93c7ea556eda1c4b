/*
 * Builds a colour picker out of plain images and turns pointer positions into hue, saturation and
 * value. Those numbers, with alpha, are the state: a press chooses a part, Pick writes the fields
 * that part controls, and Show moves the markers and recolours the square to match. The square is
 * a flat hue under a white and a black gradient, so a new hue needs a new colour but no new
 * picture.
 */
#include "platform/ui/ColorPicker.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace UI {

namespace {

constexpr int kGradientPixels = 64;
constexpr float kSquareMarkerSize = 34.0f;
constexpr float kStripMarkerHeight = 14.0f;

glm::u8vec4 Bytes(Color c) {
    // Clamped before scaling, so out-of-range values cannot wrap in the byte; 0.5 becomes 127.5
    // and rounds to 128.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// `at(x, y)` gets shares of the picture from its bottom-left corner.
Sprite Gradient(int width, int height, const std::string& name, const std::function<Color(float, float)>& at) {
    ::Image pixels(width, height);
    // Row 0 is the top of the picture, so y is flipped for `at`. Samples sit at pixel centres:
    // with 64 rows, y = 0 asks for about 0.992 and y = 63 for about 0.008.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.Set(x, y,
                       Bytes(at((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height))));
    return Sprite::Create(std::move(pixels), name);
}

// A ring, so the colour under the marker still shows.
Sprite Ring() {
    return Gradient(kGradientPixels, kGradientPixels, "picker ring", [](float u, float v) {
        // Distance from the centre, scaled so that 1 touches the middle of the edges; the corners,
        // at about 1.41, come out clear.
        const float r = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        if (r > 1.0f) return Color{0.0f, 0.0f, 0.0f, 0.0f};
        if (r > 0.82f) return Color{0.0f, 0.0f, 0.0f, 1.0f};
        if (r > 0.55f) return Color{1.0f, 1.0f, 1.0f, 1.0f};
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    });
}

InterfaceRect& Child(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
    SceneObject* object = parent.CreateChild(name);
    InterfaceRect& rect = InterfaceRect::Of(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    // With no size or offset of its own, the rectangle is set by its anchors and follows the
    // parent's size.
    rect.SetSizeDelta(Vector2::zero);
    rect.SetAnchoredPosition(Vector2::zero);
    return rect;
}

Image& Picture(InterfaceRect& rect, Sprite sprite, bool catchesPointer) {
    auto* image = rect.sceneObject().AddComponent<Image>();
    image->sprite = std::move(sprite);
    // Only the square's base and the strip catch the pointer; the layers and markers over them let
    // it through, and the event bubbles up to the picker.
    image->raycastTarget = catchesPointer;
    return *image;
}

InterfaceRect& Marker(InterfaceRect& parent, const std::string& name, Vector2 size, Sprite sprite, Color color) {
    InterfaceRect& marker = Child(parent.sceneObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f});
    marker.SetSizeDelta(size);
    Picture(marker, std::move(sprite), false).color = color;
    return marker;
}

// Hue, saturation and value of an opaque colour, each 0 … 1.
void ToHsv(Color c, float& h, float& s, float& v) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float span = high - low;
    v = high;
    // Black would divide by zero, so its saturation is 0.
    s = high > 0.0f ? span / high : 0.0f;
    if (span <= 0.0f) return;  // a grey keeps whatever hue was shown
    float sixths;
    // Adding 6 before fmod keeps the hue from going negative when blue exceeds green: (1, 0, 0.5)
    // gives -0.5 + 6 = 5.5, so h is about 0.917.
    if (high == c.r)
        sixths = std::fmod((c.g - c.b) / span + 6.0f, 6.0f);
    else if (high == c.g)
        sixths = (c.b - c.r) / span + 2.0f;
    else
        sixths = (c.r - c.g) / span + 4.0f;
    h = sixths / 6.0f;
}

}  // namespace

void ColorPicker::Awake() {
    SceneObject& self = sceneObject();
    InterfaceRect::Of(self);
    // Existing parts mean this is a copy: they are looked up, as building again would add a second
    // set. The paths must match the names given to the parts below, because the results of Find
    // are used without a check.
    if (Transform* found = transform().Find("Square")) {
        square_ = found->sceneObject().GetComponent<InterfaceRect>();
        pureHue_ = found->sceneObject().GetComponent<Image>();
        squareMarker_ = found->Find("White/Black/Marker")->sceneObject().GetComponent<InterfaceRect>();
        strip_ = transform().Find("Strip")->sceneObject().GetComponent<InterfaceRect>();
        stripMarker_ = transform().Find("Strip/Marker")->sceneObject().GetComponent<InterfaceRect>();
        Show();
        return;
    }
    // 0.82 with the present shares, which leaves the gap before the strip starts at 0.86.
    const float squareRight = 1.0f - kStripShare - kGapShare;
    InterfaceRect& square = Child(self, "Square", {0.0f, 0.0f}, {squareRight, 1.0f});
    // The pure hue, washed towards white on the left and darkened towards black at the bottom.
    pureHue_ = &Picture(square, Sprite(), true);
    InterfaceRect& white = Child(square.sceneObject(), "White", Vector2::zero, Vector2::one);
    // Opaque white on the left, clear on the right. One row is enough, since the colour varies
    // only along u.
    Picture(white, Gradient(kGradientPixels, 1, "picker white", [](float u, float) {
                return Color{1.0f, 1.0f, 1.0f, 1.0f - u};
            }), false);
    InterfaceRect& black = Child(white.sceneObject(), "Black", Vector2::zero, Vector2::one);
    Picture(black, Gradient(1, kGradientPixels, "picker black", [](float, float v) {
                return Color{0.0f, 0.0f, 0.0f, 1.0f - v};
            }), false);
    // A child of the topmost layer, so it is drawn after all three.
    squareMarker_ = &Marker(black, "Marker", {kSquareMarkerSize, kSquareMarkerSize}, Ring(), Color::white);

    InterfaceRect& strip = Child(self, "Strip", {1.0f - kStripShare, 0.0f}, {1.0f, 1.0f});
    Picture(strip, Gradient(1, kGradientPixels * 4, "picker hues", [](float, float v) {
                return Color::HSVToRGB(v, 1.0f, 1.0f);
            }), true);
    stripMarker_ = &Marker(strip, "Marker", {0.0f, kStripMarkerHeight}, Sprite(), Color::white);
    stripMarker_->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The anchors already span the strip's width, so 8 is how much wider than the strip the marker
    // is.
    stripMarker_->SetSizeDelta({8.0f, kStripMarkerHeight});
    square_ = &square;
    strip_ = &strip;
    Show();
}

void ColorPicker::SetColor(Color color) {
    // For a grey, ToHsv leaves hue_ alone, so the square keeps the hue it was showing.
    ToHsv(color, hue_, saturation_, value_);
    alpha_ = color.a;
    Show();
}

Color ColorPicker::color() const { return Color::HSVToRGB(hue_, saturation_, value_, alpha_); }

void ColorPicker::OnPointerDown(PointerEventData& eventData) {
    // Cleared first, so that after a press on neither part a drag does not move the part held
    // before.
    held_ = Part::None;
    if (square_ && square_->ContainsScreenPoint(eventData.position))
        held_ = Part::Square;
    else if (strip_ && strip_->ContainsScreenPoint(eventData.position))
        held_ = Part::Strip;
    Pick(held_, eventData.position);
}

// Uses the part chosen at the press: a drag that slides from the square over the strip still edits
// the square.
void ColorPicker::OnDrag(PointerEventData& eventData) { Pick(held_, eventData.position); }

void ColorPicker::Pick(Part part, Vector2 screenPoint) {
    const InterfaceRect* rect = part == Part::Square ? square_.get() : part == Part::Strip ? strip_.get() : nullptr;
    if (!rect) return;
    const Rect area = rect->screenRect();
    // A collapsed rectangle would divide by zero below.
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    // A drag that leaves the part keeps picking along its edge.
    const float u = Math::Clamp01((screenPoint.x - area.x) / area.width);
    const float v = Math::Clamp01((screenPoint.y - area.y) / area.height);
    if (part == Part::Square) {
        saturation_ = u;
        value_ = v;
    } else {
        // The top gives 1, not 0; both are red, and keeping 1 holds the marker at the top.
        hue_ = v;
    }
    Show();
}

void ColorPicker::Show() {
    if (pureHue_) pureHue_->color = Color::HSVToRGB(hue_, 1.0f, 1.0f);
    // Markers hang from the middle of their part; these move them to the point picked.
    if (squareMarker_) {
        // Equal anchors pin the marker to one point, held as a share of the square, so it stays
        // right when the picker changes size.
        squareMarker_->SetAnchors({saturation_, value_}, {saturation_, value_});
        squareMarker_->SetAnchoredPosition(Vector2::zero);
    }
    if (stripMarker_) {
        // Only the height moves; the marker keeps spanning the strip.
        stripMarker_->SetAnchors({0.0f, hue_}, {1.0f, hue_});
        stripMarker_->SetAnchoredPosition(Vector2::zero);
    }
}

}  // namespace UI
