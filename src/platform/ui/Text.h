#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace UI {

// A label in DejaVu Sans. Lines break only at '\n'; whatever does not fit the box is cut off,
// unless best fit picks the largest size that keeps the whole text inside.
class Text final : public Behaviour<Text, Graphic> {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    // Height of a line, lowest descender to highest ascender, in reference pixels.
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // A rim of this width in reference pixels round every letter (0: none), so light words stay
    // readable over light ground.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    // The size the text is drawn at: fontSize, or the best fit's choice.
    int ResolvedFontSize() const;

    Vector2 preferredSize() const override;
    void Draw(Renderer2D& out, float groupAlpha) const override;

private:
    bool Fits(int size, float scale, Vector2 box) const;
};

}  // namespace UI
