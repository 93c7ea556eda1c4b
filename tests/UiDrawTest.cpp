/*
 * Renders real frames into a small off-screen window and inspects single pixels. The fixture gives
 * the engine a render system that keeps its captured frame, and Place puts elements at window
 * pixels by undoing the canvas scale. Draw runs one engine frame and returns that image, and At
 * reads it with y counted from the bottom, as in the layout. Tests set up the elements first, draw
 * once, and compare points on either side of an expected edge.
 */
#include "OffscreenRenderTest.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"

#include <memory>

namespace {

// The game's own render system drawing into the 64 x 64 off-screen window, black where nothing
// is drawn; the canvas covers it and elements are placed in its pixels.
class UiDraw : public OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it must be tested
        // here before device_ is used.
        if (IsSkipped()) return;
        Engine::Get().Reset();
        Screen::width = kSize;
        Screen::height = kSize;
        auto system = std::make_unique<RenderSystem>(*device_);
        system->SetCaptureFrames(true);
        // The pointer is taken before the move: the engine owns the system from then on, and this
        // is just a borrowed view of it.
        renderSystem_ = system.get();
        Engine::Get().AddSystem(std::move(system));
        canvas_ = SceneObject::Create("Canvas");
        scale_ = canvas_->AddComponent<Canvas>()->scaleFactor();
    }
    void TearDown() override {
        // The render system was built on the fixture's device_, so the engine is reset here, while
        // that device still exists.
        Engine::Get().Reset();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
    }

    SceneObject* Place(SceneObject* parent, const PixelRect& pixels) {
        SceneObject* go = parent->CreateChild("Element");
        InterfaceRect& rect = InterfaceRect::Of(*go);
        rect.SetAnchors(Vector2::zero, Vector2::zero);
        rect.SetPivot(Vector2::zero);
        // Subtracting the parent's corner lets `pixels` stay in window coordinates for nested
        // elements too. Dividing by scale_ turns pixels into canvas units.
        const Rect parentScreen = InterfaceRect::Of(*parent).screenRect();
        rect.SetAnchoredPosition(Vector2(pixels.x - parentScreen.x, pixels.y - parentScreen.y) / scale_);
        rect.SetSizeDelta(Vector2(pixels.width, pixels.height) / scale_);
        return go;
    }
    // One engine frame as the window showed it; rows of the result run top down.
    ::Image Draw() {
        Engine::Get().Frame(1.0f / 60.0f);
        return renderSystem_->capturedFrame();
    }
    // Flips y because the image's first row is the top one: y = 0 reads row 63 of 64.
    static glm::u8vec4 At(const ::Image& image, int x, int y) { return image.At(x, image.height() - 1 - y); }

    RenderSystem* renderSystem_ = nullptr;
    SceneObject* canvas_ = nullptr;
    float scale_ = 1.0f;
};

TEST_F(UiDraw, TextInksInsideItsRectangleOnly) {
    const PixelRect box{8.0f, 12.0f, 40.0f, 30.0f};
    auto* text = Place(canvas_, box)->AddComponent<UI::Text>();
    text->text = "Race";
    text->color = Color::white;
    text->alignment = TextAnchor::MiddleCenter;
    // The font size is in canvas units as well, so dividing by the scale asks for about 20 pixels
    // on screen.
    text->fontSize = static_cast<int>(20.0f / scale_);

    const ::Image image = Draw();
    int inside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixels are judged by their centres: with the box spanning 8 to 48 across, pixel 47
            // (centre 47.5) is inside and pixel 48 is outside.
            const bool inBox = x + 0.5f > box.x && x + 0.5f < box.right() && y + 0.5f > box.y && y + 0.5f < box.top();
            const int ink = At(image, x, y).r;
            if (inBox)
                inside += ink > 0 ? 1 : 0;
            else
                EXPECT_EQ(ink, 0) << "pixel " << x << "," << y;
        }
    }
    // Without this the test would pass on a frame with no text at all.
    EXPECT_GT(inside, 20);
}

TEST_F(UiDraw, FillGroupAlphaAndDrawingOrder) {
    SceneObject* bar = Place(canvas_, {0, 0, 64, 64});
    bar->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* fill = bar->AddComponent<UI::Image>();
    fill->color = Color::red;
    fill->type = UI::Image::Type::Filled;
    // Half of the 64 pixel bar is filled, from x = 0 to 32, so the samples at 20 and 40 fall on
    // either side of the edge.
    fill->fillAmount = 0.5f;
    Place(bar, {8, 40, 16, 16})->AddComponent<UI::Image>()->color = Color::blue;

    const ::Image image = Draw();
    EXPECT_NEAR(At(image, 20, 10).r, 128, 2) << "half-transparent red over black";
    EXPECT_EQ(At(image, 40, 10).r, 0) << "beyond the fill";
    // Half-opaque blue over the half-opaque red leaves about 128 blue and 64 red. Drawn in the
    // opposite order the two numbers would be swapped, which is why comparing them proves the
    // order.
    const glm::u8vec4 child = At(image, 16, 48);
    EXPECT_GT(child.b, child.r) << "a child draws over its parent";
    EXPECT_NEAR(child.b, 128, 2) << "and inherits the group's opacity";
}

TEST_F(UiDraw, PreservedAspectLetterboxesThePicture) {
    auto* picture = Place(canvas_, {16, 16, 32, 32})->AddComponent<UI::Image>();
    // A 2:1 picture in a 32 x 32 box becomes 32 x 16, centred on y = 24 to 40; the samples at 44
    // and 19 fall in the empty bands.
    picture->sprite = Sprite::Create(::Image(20, 10, glm::u8vec4(255)), "wide");
    picture->preserveAspect = true;

    const ::Image image = Draw();
    EXPECT_EQ(At(image, 32, 32).r, 255);
    EXPECT_EQ(At(image, 32, 44).r, 0) << "above the 32 x 16 picture";
    EXPECT_EQ(At(image, 32, 19).r, 0) << "below it";
    EXPECT_EQ(At(image, 17, 32).r, 255) << "it spans the full width";
}

TEST_F(UiDraw, TheInterfaceFollowsTheWindowsSize) {
    Screen::width = 1080;  // stale: the window is 64 x 64
    Screen::height = 1920;
    SceneObject* corner = canvas_->CreateChild("Corner");
    InterfaceRect& rect = InterfaceRect::Of(*corner);
    rect.SetAnchors(Vector2::one, Vector2::one);
    rect.SetPivot(Vector2::one);
    // scale_ was measured in SetUp at 64 x 64, so this is 16 pixels only once the stale size has
    // been corrected.
    rect.SetSizeDelta(Vector2(16.0f, 16.0f) / scale_);
    rect.SetAnchoredPosition(Vector2::zero);
    corner->AddComponent<UI::Image>();

    const ::Image image = Draw();
    // Drawing the frame must itself have written the window's size back to Screen.
    EXPECT_EQ(Screen::width, kSize);
    // The element covers 48 to 64 both ways, so this point is well inside it.
    EXPECT_EQ(At(image, 60, 60).r, 255) << "the top-right corner of the window, not of a 1080 x 1920 screen";
}

}  // namespace
