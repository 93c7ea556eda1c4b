/*
 * Tests loading, measuring and drawing text with the game's font files. The measuring tests
 * compare widths and heights with each other, so they do not depend on the exact size of any
 * glyph. The drawing test renders text into an offscreen target and inspects the pixels inside and
 * outside the given rectangle.
 */
#include "OffscreenRenderTest.h"

#include "platform/render/Font.h"

#include <filesystem>
#include <fstream>

namespace {

// Loads the font on first use and keeps it for the tests that follow, so the file is read once.
const std::unique_ptr<Font>& Regular() {
    static const std::unique_ptr<Font> font = [] {
        std::string error;
        auto loaded = Font::Load(Font::kRegularPath, error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }();
    return font;
}

TEST(FontTest, LoadsRegularAndBoldAndNamesABadFile) {
    std::string error;
    EXPECT_TRUE(Font::Load(Font::kBoldPath, error)) << error;

    const std::string notAFont = (std::filesystem::temp_directory_path() / "racer-not-a-font.ttf").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // font is loaded from it.
    std::ofstream(notAFont) << "plain text";
    for (const std::string& path : {std::string("/no/such/font.ttf"), notAFont}) {
        EXPECT_FALSE(Font::Load(path, error));
        // A missing file and a file that is no font must both be named in the error.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::filesystem::remove(notAFont);
}

TEST(FontTest, MeasureGrowsWithTextAndSize) {
    const Font& font = *Regular();
    const glm::vec2 short_ = font.MeasureText("Race", 32.0f);
    EXPECT_GT(short_.x, 0.0f);
    EXPECT_GT(font.MeasureText("Racer", 32.0f).x, short_.x);
    // Width grows in step with size, with half a pixel of tolerance.
    EXPECT_NEAR(font.MeasureText("Race", 64.0f).x, 2.0f * short_.x, 0.5f);
    // A second line doubles the height, while the width is that of the widest line.
    EXPECT_FLOAT_EQ(font.MeasureText("Race\nRace", 32.0f).y, 2.0f * short_.y);
    EXPECT_FLOAT_EQ(font.MeasureText("Race\nRace", 32.0f).x, short_.x);
}

TEST(FontTest, LatinOneHasGlyphsAndOtherCharactersShowAsQuestionMarks) {
    const Font& font = *Regular();
    // A different width shows that é has a glyph of its own. The euro sign lies outside Latin-1,
    // so it measures the same as a question mark.
    EXPECT_NE(font.MeasureText("é", 32.0f).x, font.MeasureText("?", 32.0f).x);
    EXPECT_FLOAT_EQ(font.MeasureText("€", 32.0f).x, font.MeasureText("?", 32.0f).x);
    // A broken byte sequence is one unknown character, not a crash or a skipped letter.
    EXPECT_FLOAT_EQ(font.MeasureText("\xC3", 32.0f).x, font.MeasureText("?", 32.0f).x);
}

struct TextCase {
    const char* name;
    const char* text;
    TextHAlign h;
    TextVAlign v;
};

// GoogleTest finds this through the type's namespace and prints the case name in place of raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class FontDrawTest : public OffscreenRenderTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FontDrawTest, InkStaysInsideTheRect) {
    const PixelRect rect{8.0f, 12.0f, 40.0f, 30.0f};
    // The frame starts fully transparent, so a pixel with alpha above 0 is ink.
    renderer_->BeginFrame(target_.get(), glm::vec4(0.0f));
    Regular()->DrawText(renderer_->overlay(), GetParam().text, rect, 20.0f, glm::vec4(1.0f), GetParam().h,
                        GetParam().v);
    renderer_->EndFrame({}, {}, glm::vec3(0.0f), {});
    const Image image = target_->ReadPixels();

    int inside = 0;
    for (int row = 0; row < image.height(); ++row) {
        // The image's row 0 is the top while the rectangle's y grows upwards, so the row is
        // flipped. Adding 0.5 gives the pixel's centre: with the left edge at x = 8, pixel 7 is
        // outside and pixel 8 inside.
        const float y = static_cast<float>(image.height() - 1 - row) + 0.5f;  // rows run top down
        for (int x = 0; x < image.width(); ++x) {
            const bool inRect = x + 0.5f > rect.x && x + 0.5f < rect.right() && y > rect.y && y < rect.top();
            const int alpha = image.At(x, row).a;
            if (inRect) {
                inside += alpha > 0 ? 1 : 0;
            } else {
                EXPECT_EQ(alpha, 0) << "pixel " << x << "," << row;
            }
        }
    }
    // Without a minimum of ink, drawing nothing at all would pass.
    EXPECT_GT(inside, 20);
}

INSTANTIATE_TEST_SUITE_P(Alignments, FontDrawTest,
                         ::testing::Values(TextCase{"TopLeft", "Go!", TextHAlign::Left, TextVAlign::Top},
                                           TextCase{"Middle", "Ça", TextHAlign::Center, TextVAlign::Middle},
                                           TextCase{"BottomRight", "1st", TextHAlign::Right, TextVAlign::Bottom},
                                           // Too long and too tall for the rect: cut at its edges.
                                           TextCase{"Overflowing", "Checkpoint\nlap 3/3\nfinish",
                                                    TextHAlign::Center, TextVAlign::Middle}),
                         [](const ::testing::TestParamInfo<TextCase>& c) { return std::string(c.param.name); });

}  // namespace
