#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/InterfaceRect.h"


namespace UI {

class Image;

// A colour chooser: a saturation/value square (saturation grows to the right, value upwards)
// beside a vertical hue strip (red at the bottom, round the wheel to red at the top). A press
// or a drag, by mouse or finger, on either part picks from it. It lays out its own parts inside
// its rectangle when it wakes (a copy finds the parts it was copied with): the square takes the
// left, the strip the right kStripShare.
class ColorPicker final : public Behaviour<ColorPicker>, public IPointerDownHandler, public IDragHandler {
public:
    static constexpr float kStripShare = 0.14f;
    static constexpr float kGapShare = 0.04f;

    void Awake() override;

    // Shows `color` (its alpha is kept and handed back by color()).
    void SetColor(Color color);
    Color color() const;
    float hue() const { return hue_; }
    float saturation() const { return saturation_; }
    float value() const { return value_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    // Screen rectangles of the two parts, for whoever needs to aim at them.
    InterfaceRect* square() const { return square_.get(); }
    InterfaceRect* strip() const { return strip_.get(); }

private:
    enum class Part { None, Square, Strip };

    void Pick(Part part, Vector2 screenPoint);
    void Show();

    Ref<InterfaceRect> square_;
    Ref<InterfaceRect> strip_;
    Ref<Image> pureHue_;
    Ref<InterfaceRect> squareMarker_;
    Ref<InterfaceRect> stripMarker_;
    Part held_ = Part::None;
    float hue_ = 0.0f;
    float saturation_ = 1.0f;
    float value_ = 1.0f;
    float alpha_ = 1.0f;
};

}  // namespace UI
