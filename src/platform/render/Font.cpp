/*
 * Turns a TrueType file into glyph atlases and draws UTF-8 text from them as textured quads. Load
 * does the costly work once: it reads the font's vertical metrics and packs the glyphs at each
 * baked size, after which the file's bytes are no longer needed. Measuring and drawing then follow
 * the same path: pick an atlas, scale it to the wanted size, decode the text, split it into lines
 * and add up advances, so a measured width agrees with the drawn one. Line metrics are kept per
 * pixel of size, while glyph boxes are in atlas pixels.
 */
#include "platform/render/Font.h"

#include "platform/storage/File.h"

#include "platform/render/Renderer2D.h"

#include <stb_truetype.h>

#include <algorithm>
#include <iterator>

namespace {

// Small sizes come out sharp and big titles stay smooth without mipmaps.
constexpr std::array<float, 3> kBakedSizes{24.0f, 48.0f, 96.0f};
// Has to be a character that Load bakes, since GlyphFor falls back to it without checking.
constexpr char32_t kReplacement = U'?';

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an impossible lead.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is replaced byte by byte, so nothing past the
        // end is read.
        if (length == 0 || i + length > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits, and each following byte adds six more. For C3 A9
        // that is 0x03, then 0x03 << 6 | 0x29 = 0xE9, an e with an acute accent.
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out.push_back(valid ? codepoint : kReplacement);
        // After a bad sequence only the lead is skipped, so a readable character right behind it
        // survives.
        i += valid ? length : 1;
    }
    return out;
}

// The views point into text, so the string must outlive them. An empty text gives one empty line
// and a trailing line break adds another, so MeasureText counts at least one line.
std::vector<std::u32string_view> SplitLines(const std::u32string& text) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(U'\n', start);
        lines.emplace_back(std::u32string_view(text).substr(start, end == std::u32string::npos ? end : end - start));
        if (end == std::u32string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    const File::ReadResult read = File::Read(path);
    if (read.status != File::ReadResult::Status::Read) {
        error = path + (read.status == File::ReadResult::Status::Missing ? ": font file not found" : ": " + read.reason);
        return nullptr;
    }
    const std::vector<unsigned char> data(read.text.begin(), read.text.end());
    stbtt_fontinfo info;
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0) {
        error = path + ": not a TrueType font";
        return nullptr;
    }

    std::unique_ptr<Font> font(new Font());
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The scale is for a height of one pixel, so both metrics grow by plain multiplication. Font
    // units count descent as negative, so subtracting it adds its depth.
    const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
    font->ascent_ = static_cast<float>(ascent) * scale;
    font->lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

    for (const float size : kBakedSizes) {
        // ASCII and Latin-1; the controls between them have no glyphs.
        std::array<stbtt_packedchar, 95> ascii{};
        std::array<stbtt_packedchar, 96> latin1{};
        std::array<stbtt_pack_range, 2> ranges{};
        ranges[0] = {size, 32, nullptr, static_cast<int>(ascii.size()), ascii.data(), 0, 0};
        ranges[1] = {size, 160, nullptr, static_cast<int>(latin1.size()), latin1.data(), 0, 0};

        int side = 256;
        std::vector<unsigned char> coverage;
        // Doubles the side until both ranges fit, starting each try from a cleared buffer. The
        // one-pixel padding keeps neighbouring glyphs apart when the texture is filtered.
        for (;; side *= 2) {
            coverage.assign(static_cast<std::size_t>(side) * side, 0);
            stbtt_pack_context pack;
            if (stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr) == 0) {
                error = path + ": cannot start packing glyphs";
                return nullptr;
            }
            const int packed = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), 2);
            stbtt_PackEnd(&pack);
            if (packed != 0) break;
            if (side >= 4096) {
                error = path + ": glyphs do not fit a 4096 x 4096 atlas";
                return nullptr;
            }
        }

        Atlas atlas;
        atlas.pixelSize = size;
        // The character code is the index into glyphs: 32 to 126 and 160 to 255 get filled, and
        // the rest stay not present.
        const auto keep = [&atlas](int first, const auto& chars) {
            for (std::size_t i = 0; i < chars.size(); ++i) {
                const stbtt_packedchar& c = chars[i];
                atlas.glyphs[first + i] = {true, {c.x0, c.y0}, {c.x1, c.y1}, {c.xoff, c.yoff}, {c.xoff2, c.yoff2},
                                           c.xadvance};
            }
        };
        keep(32, ascii);
        keep(160, latin1);
        // White with the coverage in alpha, so the quad's colour tints it.
        Image image(side, side, glm::u8vec4(255, 255, 255, 0));
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                image.Set(x, y, {255, 255, 255, coverage[static_cast<std::size_t>(y) * side + x]});
            }
        }
        atlas.texture = std::make_unique<Texture>(std::move(image));
        font->atlases_.push_back(std::move(atlas));
    }
    return font;
}

Font::~Font() = default;

// Relies on kBakedSizes rising: the first atlas at least as large is taken, so text is shrunk
// rather than enlarged where possible. Size 30 uses 48 at scale 0.625; size 120 uses 96 at scale
// 1.25, as nothing larger is baked.
const Font::Atlas& Font::AtlasFor(float pixelSize) const {
    for (const Atlas& atlas : atlases_) {
        if (atlas.pixelSize >= pixelSize) return atlas;
    }
    return atlases_.back();
}

// Control characters such as a tab also end up as the replacement.
const Font::Glyph& Font::GlyphFor(const Atlas& atlas, char32_t codepoint) const {
    if (codepoint < atlas.glyphs.size() && atlas.glyphs[codepoint].present) return atlas.glyphs[codepoint];
    return atlas.glyphs[kReplacement];
}

float Font::LineWidth(const Atlas& atlas, std::u32string_view line, float scale) const {
    float width = 0.0f;
    for (const char32_t c : line) width += GlyphFor(atlas, c).advance * scale;
    return width;
}

float Font::LineHeight(float pixelSize) const { return lineHeight_ * pixelSize; }

glm::vec2 Font::MeasureText(std::string_view text, float pixelSize) const {
    const Atlas& atlas = AtlasFor(pixelSize);
    const float scale = pixelSize / atlas.pixelSize;
    const std::u32string decoded = DecodeUtf8(text);
    const std::vector<std::u32string_view> lines = SplitLines(decoded);
    float width = 0.0f;
    for (const std::u32string_view line : lines) width = std::max(width, LineWidth(atlas, line, scale));
    return {width, LineHeight(pixelSize) * static_cast<float>(lines.size())};
}

void Font::DrawText(Renderer2D& renderer, std::string_view text, const PixelRect& rect, float pixelSize,
                    const glm::vec4& color, TextHAlign hAlign, TextVAlign vAlign) const {
    const Atlas& atlas = AtlasFor(pixelSize);
    const float scale = pixelSize / atlas.pixelSize;
    const std::u32string decoded = DecodeUtf8(text);
    const std::vector<std::u32string_view> lines = SplitLines(decoded);
    const float blockHeight = LineHeight(pixelSize) * static_cast<float>(lines.size());
    // The rect's y is its lower edge and y grows upwards. In a rect at 0 with height 100, a
    // centred block of 40 has its top at 70, leaving 30 above and below.
    const float blockTop = vAlign == TextVAlign::Top      ? rect.top()
                           : vAlign == TextVAlign::Bottom ? rect.y + blockHeight
                                                          : rect.y + (rect.height + blockHeight) * 0.5f;
    const glm::vec2 atlasSize(static_cast<float>(atlas.texture->width()), static_cast<float>(atlas.texture->height()));

    float baseline = blockTop - ascent_ * pixelSize;
    for (const std::u32string_view line : lines) {
        const float lineWidth = LineWidth(atlas, line, scale);
        float pen = hAlign == TextHAlign::Left    ? rect.x
                    : hAlign == TextHAlign::Right ? rect.right() - lineWidth
                                                  : rect.x + (rect.width - lineWidth) * 0.5f;
        for (const char32_t c : line) {
            const Glyph& g = GlyphFor(atlas, c);
            // Glyphs without ink, such as a space, draw nothing but still move the pen.
            if (g.atlasMax.x > g.atlasMin.x) {
                // The atlas is stored top row first and uploaded flipped, so v = 1 - y / height.
                renderer.Draw({.rect = {pen + g.offsetMin.x * scale, baseline - g.offsetMax.y * scale,
                                        (g.offsetMax.x - g.offsetMin.x) * scale, (g.offsetMax.y - g.offsetMin.y) * scale},
                               .color = color,
                               .texture = atlas.texture.get(),
                               .uvMin = {g.atlasMin.x / atlasSize.x, 1.0f - g.atlasMax.y / atlasSize.y},
                               .uvMax = {g.atlasMax.x / atlasSize.x, 1.0f - g.atlasMin.y / atlasSize.y},
                               .clip = rect});
            }
            pen += g.advance * scale;
        }
        baseline -= LineHeight(pixelSize);
    }
}
