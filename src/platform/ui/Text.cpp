#include "platform/ui/Text.h"

#include "platform/render/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/InterfaceRect.h"

namespace UI {

namespace {

TextHAlign HAlign(TextAnchor a) {
    // The fractions are exactly 0, 0.5 or 1 in binary, so comparing with == is reliable.
    const float f = HorizontalFraction(a);
    return f == 0.0f ? TextHAlign::Left : f == 1.0f ? TextHAlign::Right : TextHAlign::Center;
}

TextVAlign VAlign(TextAnchor a) {
    const float f = VerticalFractionFromTop(a);
    return f == 0.0f ? TextVAlign::Top : f == 1.0f ? TextVAlign::Bottom : TextVAlign::Middle;
}

// Screen pixels per reference pixel of this element, whatever canvas or tween scales it.
float PixelScale(const InterfaceRect& rect) {
    const float local = rect.rect().height;
    return local > 0.0f ? rect.screenRect().height / local : 0.0f;
}

}  // namespace

int Text::ResolvedFontSize() const {
    if (!resizeTextForBestFit || text.empty()) return fontSize;
    const InterfaceRect& rect = interfaceRect();
    const float scale = PixelScale(rect);
    const Vector2 box = rect.screenRect().size();
    // Taking the smaller limit keeps low from exceeding high when the minimum is set above the
    // maximum.
    int low = std::min(resizeTextMinSize, resizeTextMaxSize);
    int high = resizeTextMaxSize;
    // From here on low is known to fit. If even the smallest size does not, it is used anyway and
    // the text is cut off.
    if (scale <= 0.0f || !Fits(low, scale, box)) return low;
    // Text grows with its size, so the largest size that fits is found by halving.
    while (low < high) {
        // Rounds up so the search ends: with low 10 and high 11, rounding down would try 10 again
        // and again.
        const int mid = low + (high - low + 1) / 2;
        if (Fits(mid, scale, box))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

bool Text::Fits(int size, float scale, Vector2 box) const {
    const Font* font = FontLibrary::Get(bold);
    if (!font) return true;
    const glm::vec2 measured = font->MeasureText(text, static_cast<float>(size) * scale);
    // Half a pixel of slack keeps rounding from dropping a size that fits exactly.
    return measured.x <= box.x + 0.5f && measured.y <= box.y + 0.5f;
}

Vector2 Text::preferredSize() const {
    const Font* font = FontLibrary::Get(bold);
    return font ? Vector2(font->MeasureText(text, static_cast<float>(fontSize))) : Vector2();
}

void Text::Draw(Renderer2D& out, float groupAlpha) const {
    const Font* font = FontLibrary::Get(bold);
    const Color c = FinalColor(groupAlpha);
    if (!font || text.empty() || c.a <= 0.0f) return;
    const InterfaceRect& rect = interfaceRect();
    const Rect r = rect.screenRect();
    const float pixelSize = static_cast<float>(ResolvedFontSize()) * PixelScale(rect);
    if (pixelSize <= 0.0f) return;
    const float rim = outlineWidth * PixelScale(rect);
    if (rim > 0.0f) {
        const Color o = outlineColor;
        const float alpha = o.a * c.a;
        // The letters stamped round their own place, eight ways, make the rim under them.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    font->DrawText(out, text, {r.x + dx * rim, r.y + dy * rim, r.width, r.height}, pixelSize,
                                   {o.r, o.g, o.b, alpha}, HAlign(alignment), VAlign(alignment));
    }
    font->DrawText(out, text, {r.x, r.y, r.width, r.height}, pixelSize, {c.r, c.g, c.b, c.a}, HAlign(alignment),
                   VAlign(alignment));
}

}  // namespace UI
