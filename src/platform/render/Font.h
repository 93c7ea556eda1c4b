#pragma once

#include "platform/render/PixelRect.h"
#include "platform/render/TextAlign.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Renderer2D;

// A TrueType font baked into atlases at a few pixel sizes; text is drawn from the closest one.
// Covers ASCII and Latin-1; other characters show as '?'. Text is UTF-8.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Returns nothing and sets error (naming the file) when it is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // pixelSize is the height from the lowest descender to the highest ascender.
    float LineHeight(float pixelSize) const;
    // Width of the longest line and height of all lines ('\n' breaks lines).
    glm::vec2 MeasureText(std::string_view text, float pixelSize) const;
    // Lines are not wrapped; whatever falls outside rect is cut off.
    void DrawText(Renderer2D& renderer, std::string_view text, const PixelRect& rect, float pixelSize,
                  const glm::vec4& color, TextHAlign hAlign = TextHAlign::Left,
                  TextVAlign vAlign = TextVAlign::Top) const;

private:
    struct Glyph {
        bool present = false;
        glm::vec2 atlasMin{0.0f};  // pixels in the atlas, y down
        glm::vec2 atlasMax{0.0f};
        glm::vec2 offsetMin{0.0f};  // from the pen on the baseline, y down
        glm::vec2 offsetMax{0.0f};
        float advance = 0.0f;
    };
    struct Atlas {
        float pixelSize = 0.0f;
        std::unique_ptr<Texture> texture;
        std::array<Glyph, 256> glyphs;
    };

    Font() = default;
    const Atlas& AtlasFor(float pixelSize) const;
    const Glyph& GlyphFor(const Atlas& atlas, char32_t codepoint) const;
    float LineWidth(const Atlas& atlas, std::u32string_view line, float scale) const;

    float ascent_ = 0.0f;  // per pixel of size
    float lineHeight_ = 0.0f;
    std::vector<Atlas> atlases_;
};
