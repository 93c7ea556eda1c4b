/*
 * Checks how a canvas laid out for 1080 x 1920 maps its elements to screens of other sizes. Tests
 * set the shared Screen size, build a canvas with an anchored element, and compare its rectangle
 * in screen pixels with worked-out values. Others resize the screen later, move the element
 * through its transform, or stretch it between anchors. The scale factor links the two units:
 * screen pixels are canvas units times that factor.
 */
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceRect.h"
#include "support/EngineTest.h"

#include <string>

namespace {

class UiCanvas : public EngineTest {
protected:
    // Screen's size is static and outlives a test, so it is put back here; otherwise the next test
    // would start with this one's size.
    void TearDown() override {
        EngineTest::TearDown();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
    }
    // A 200 x 100 box hanging 50 in from the top-right corner of a fresh canvas.
    InterfaceRect& TopRightBox() {
        SceneObject* root = SceneObject::Create("Canvas");
        canvas_ = root->AddComponent<Canvas>();
        InterfaceRect& box = InterfaceRect::Of(*root->CreateChild("Box"));
        // Anchors and pivot all sit at the top-right corner, so the position of -50, -50 is the
        // gap between the box's corner and the canvas's.
        box.SetAnchors(Vector2::one, Vector2::one);
        box.SetPivot(Vector2::one);
        box.SetSizeDelta({200, 100});
        box.SetAnchoredPosition({-50, -50});
        return box;
    }
    Canvas* canvas_ = nullptr;
};

struct ScreenCase {
    int width, height;
    float scale;
    Rect box;
};

// GoogleTest uses this overload to print the parameter in its messages.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class UiCanvasScale : public UiCanvas, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiCanvasScale, ReferenceLayoutFitsTheScreen) {
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
    // Built after the screen size is set, so the canvas starts out at the tested size.
    const InterfaceRect& box = TopRightBox();
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), GetParam().scale);
    const Rect r = box.screenRect();
    EXPECT_NEAR(r.x, GetParam().box.x, 1e-3);
    EXPECT_NEAR(r.y, GetParam().box.y, 1e-3);
    EXPECT_NEAR(r.width, GetParam().box.width, 1e-3);
    EXPECT_NEAR(r.height, GetParam().box.height, 1e-3);
}

// The scale is the smaller of width / 1080 and height / 1920. At 540 x 960 it is 0.5: the right
// edge is 540 - 25 = 515 and the left 515 - 100 = 415; the top is 935 and the bottom 885. In the
// longer sums 250 is the gap of 50 plus the width of 200, and 150 the gap plus the height.
INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasScale,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, {415, 885, 100, 50}},
                                           ScreenCase{1080, 1920, 1.0f, {830, 1770, 200, 100}},
                                           // A taller phone keeps the width and gains height.
                                           ScreenCase{1080, 2400, 1.0f, {830, 2250, 200, 100}},
                                           // A landscape window keeps the whole height and gains width.
                                           ScreenCase{1280, 1024, 1024.0f / 1920.0f,
                                                      {1280 - 250 * 1024.0f / 1920.0f, 1024 - 150 * 1024.0f / 1920.0f,
                                                       200 * 1024.0f / 1920.0f, 100 * 1024.0f / 1920.0f}},
                                           ScreenCase{1920, 1080, 0.5625f, {1920 - 250 * 0.5625f, 1080 - 150 * 0.5625f,
                                                                            200 * 0.5625f, 100 * 0.5625f}}),
                         [](const auto& test) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // hence the x between the numbers.
                             return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
                         });

TEST_F(UiCanvas, AResizedScreenKeepsElementsOnTheirAnchors) {
    Screen::width = 1080;
    Screen::height = 1920;
    const InterfaceRect& box = TopRightBox();
    // The canvas already exists, so the layout must follow the new size. The scale drops to 0.5
    // and the gap to 25 pixels, while the anchored position stays in canvas units.
    Screen::width = 540;
    Screen::height = 960;
    EXPECT_NEAR(box.screenRect().xMax(), 515.0f, 1e-3);
    EXPECT_NEAR(box.screenRect().yMax(), 935.0f, 1e-3);
    EXPECT_EQ(box.anchoredPosition(), glm::vec2(-50, -50));
}

TEST_F(UiCanvas, MovingTheTransformMovesTheElement) {
    Screen::width = 540;
    Screen::height = 960;
    InterfaceRect& box = TopRightBox();
    // World positions under a canvas are screen pixels: the pivot is the top-right corner.
    EXPECT_NEAR(box.transform().position().x, 515.0f, 1e-3);
    EXPECT_NEAR(box.transform().position().y, 935.0f, 1e-3);

    // The move is 100 pixels left and down. At scale 0.5 that is 200 canvas units, so the anchored
    // position goes from -50 to -250 on both axes.
    box.transform().SetPosition({415, 835, 0});  // what a tween does
    EXPECT_NEAR(box.anchoredPosition().x, -250.0f, 1e-3);
    EXPECT_NEAR(box.anchoredPosition().y, -250.0f, 1e-3);
    box.transform().SetLocalScale({2, 2, 1});
    // 200 units times the canvas's 0.5 times the local 2 is 200 pixels. The box grows from its
    // pivot and spans x 215 to 415 and y 735 to 835, so y = 800 is inside and 700 is not.
    EXPECT_NEAR(box.screenRect().width, 200.0f, 1e-3);
    EXPECT_TRUE(box.ContainsScreenPoint({300, 800}));
    EXPECT_FALSE(box.ContainsScreenPoint({300, 700}));
}

TEST_F(UiCanvas, StretchedElementsFollowTheirOffsets) {
    Screen::width = 1080;
    Screen::height = 1920;
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    InterfaceRect& panel = InterfaceRect::Of(*root->CreateChild("Panel"));
    panel.SetAnchors(Vector2::zero, Vector2::one);
    panel.SetOffsetMin({40, 100});
    panel.SetOffsetMax({-40, -200});
    // The offsets are insets from the stretched edges: 1080 - 40 - 40 = 1000 wide and 1920 - 100 -
    // 200 = 1620 high.
    EXPECT_EQ(panel.rect().size(), glm::vec2(1000, 1620));
    EXPECT_EQ(panel.screenRect().min(), glm::vec2(40, 100));
    // Sets the width alone, so the vertical offsets must survive.
    panel.SetSizeWithCurrentAnchors(InterfaceRect::Axis::Horizontal, 500);
    EXPECT_EQ(panel.rect().width, 500.0f);
    EXPECT_EQ(panel.offsetMin().y, 100.0f);
}

}  // namespace
