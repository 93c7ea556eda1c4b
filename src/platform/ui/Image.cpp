/*
 * Turns an image's rectangle, picture and colour into a single quad, and offers the picture's
 * pixel size to layouts. Size, aspect ratio and texture all come from activeSprite, so an override
 * picture governs them too.
 */
#include "platform/ui/Image.h"

#include "platform/render/Renderer2D.h"
#include "platform/ui/InterfaceRect.h"

namespace UI {

void Image::SetNativeSize() {
    const Sprite& s = activeSprite();
    if (!s) return;
    InterfaceRect& rect = interfaceRect();
    rect.SetSizeWithCurrentAnchors(InterfaceRect::Axis::Horizontal, s.width());
    rect.SetSizeWithCurrentAnchors(InterfaceRect::Axis::Vertical, s.height());
}

Vector2 Image::preferredSize() const {
    const Sprite& s = activeSprite();
    return s ? Vector2(s.width(), s.height()) : Graphic::preferredSize();
}

void Image::Draw(Renderer2D& out, float groupAlpha) const {
    const Color c = FinalColor(groupAlpha);
    if (c.a <= 0.0f) return;
    Rect r = interfaceRect().screenRect();
    const Sprite& s = activeSprite();
    if (preserveAspect && s && s.width() > 0.0f && s.height() > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        // The smaller ratio keeps the whole picture inside: a 200 x 100 sprite in a 100 x 100 box
        // gets min(0.5, 1) = 0.5 and is drawn 100 x 50, centred.
        const float fit = std::min(r.width / s.width(), r.height / s.height());
        const Vector2 size{s.width() * fit, s.height() * fit};
        r = {r.center().x - size.x * 0.5f, r.center().y - size.y * 0.5f, size.x, size.y};
    }
    Quad quad;
    quad.rect = {r.x, r.y, r.width, r.height};
    quad.color = {c.r, c.g, c.b, c.a};
    quad.texture = s.texture();
    quad.uvMin = s.uvMin();
    quad.uvMax = s.uvMax();
    if (type == Type::Filled) quad.fill = Math::Clamp01(fillAmount);
    out.Draw(quad);
}

}  // namespace UI
