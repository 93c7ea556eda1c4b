#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/IFadeable.h"

class Renderer2D;
class InterfaceRect;

namespace UI {

// Anything the interface draws: a coloured, optionally clickable rectangle. Fading changes the
// colour's alpha.
class Graphic : public Component, public IFadeable {
public:
    Color color = Color::white;
    // Off: the pointer ignores this element.
    bool raycastTarget = true;

    InterfaceRect& interfaceRect() const;
    void Awake() override;

    float alpha() const override { return color.a; }
    void SetAlpha(float value) override { color.a = value; }

    // The size the element would like inside a layout group, in reference pixels.
    virtual Vector2 preferredSize() const;
    // Queues the element's quads; groupAlpha is what the canvas groups above leave of its opacity.
    virtual void Draw(Renderer2D& out, float groupAlpha) const = 0;

    // A multiplier over `color` that buttons use for their transitions.
    Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }

protected:
    Color FinalColor(float groupAlpha) const;

private:
    Color tint_ = Color::white;
};

}  // namespace UI
