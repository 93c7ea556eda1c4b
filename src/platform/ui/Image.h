#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace UI {

// A picture, or a plain coloured box without one. Lives in UI:: because the renderer's pixel
// buffer already owns the name Image.
class Image final : public Behaviour<Image, Graphic> {
public:
    enum class Type { Simple, Filled };

    Sprite sprite;
    Type type = Type::Simple;
    // Filled images show this share of their width, from the left (progress bars).
    float fillAmount = 1.0f;
    // Letterboxes the picture inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    // Shown instead of `sprite` while set; buttons use it for their pressed and other pictures.
    Sprite overrideSprite;
    const Sprite& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    // Resizes the rectangle to the picture's own pixel size.
    void SetNativeSize();

    Vector2 preferredSize() const override;
    void Draw(Renderer2D& out, float groupAlpha) const override;
};

}  // namespace UI
