/*
 * Tests a colour picker made of a square for saturation and value and a strip for hue. Helpers
 * turn shares of those parts into screen points, scripted mouse and touch input presses there, and
 * a frame after each event lets the picker react before its colour is read. The picker's state
 * carries over from one press to the next within a test, so the order of the presses matters.
 */
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceRect.h"
#include "support/ReferenceScreenTest.h"

#include <gtest/gtest.h>

namespace {

// A 1080 x 1920 screen, so reference pixels are screen pixels, with a 600 x 500 picker whose
// lower-left corner is at (100, 200).
class UiColorPicker : public ReferenceScreenTest {
protected:
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        canvas_->AddComponent<EventSystem>();
        SceneObject* object = canvas_->CreateChild("Picker");
        InterfaceRect& rect = InterfaceRect::Of(*object);
        rect.SetAnchors(Vector2::zero, Vector2::zero);
        rect.SetPivot(Vector2::zero);
        rect.SetSizeDelta({600.0f, 500.0f});
        rect.SetAnchoredPosition({100.0f, 200.0f});
        picker_ = object->AddComponent<UI::ColorPicker>();
        script_ = &Input::UseSource<ScriptedInput>();
        RunFrames(1);
    }

    // The tolerance covers the rounding of a trip from red, green and blue to hue, saturation and
    // value and back.
    static void ExpectNear(Color actual, Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-3f);
        EXPECT_NEAR(actual.g, expected.g, 1e-3f);
        EXPECT_NEAR(actual.b, expected.b, 1e-3f);
        EXPECT_NEAR(actual.a, expected.a, 1e-3f);
    }
    // A point of the square from its shares of saturation and value.
    Vector2 InSquare(float saturation, float value) const {
        // Saturation grows to the right and value upwards, so (0, 0) is the lower-left corner and
        // (1, 1) the top-right.
        const Rect r = picker_->square()->screenRect();
        return {r.x + r.width * saturation, r.y + r.height * value};
    }
    Vector2 OnStrip(float hue) const {
        const Rect r = picker_->strip()->screenRect();
        // Hue runs from 0 at the bottom to 1 at the top. The x stays on the strip's centre line,
        // away from its edges.
        return {r.center().x, r.y + r.height * hue};
    }

    UI::ColorPicker* picker_ = nullptr;
    ScriptedInput* script_ = nullptr;
};

TEST_F(UiColorPicker, AColourSetIsTheColourReadBack) {
    // The greys, black and white have no hue of their own, and black no saturation either, yet
    // they must read back unchanged. The entry with alpha 0.5 shows that alpha is kept too.
    const Color colours[] = {
        {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f},  {0.0f, 0.0f, 1.0f, 1.0f},   {0.85f, 0.1f, 0.1f, 1.0f},
        {0.1f, 0.3f, 0.85f, 0.5f}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f},   {1.0f, 1.0f, 1.0f, 1.0f},
        {0.95f, 0.8f, 0.1f, 1.0f}, {0.7f, 0.2f, 0.9f, 1.0f},
    };
    for (const Color& c : colours) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b << " " << c.a);
        picker_->SetColor(c);
        ExpectNear(picker_->color(), c);
    }
}

TEST_F(UiColorPicker, APressOnTheSquarePicksSaturationAndValueAndTheStripPicksTheHue) {
    picker_->SetColor({0.0f, 0.0f, 1.0f, 1.0f});  // hue two thirds round
    // The mouse: the top-right corner of the square is the pure hue.
    script_->MouseDown(0, InSquare(1.0f, 1.0f));
    // Press and release each get a frame of their own, so the picker sees both.
    RunFrames(1);
    script_->MouseUp(0);
    RunFrames(1);
    ExpectNear(picker_->color(), {0.0f, 0.0f, 1.0f, 1.0f});
    // A finger: halfway up the left edge is a mid grey, whatever the hue.
    script_->TouchDown(0, InSquare(0.0f, 0.5f));
    RunFrames(1);
    script_->TouchUp(0);
    RunFrames(1);
    ExpectNear(picker_->color(), {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(picker_->hue(), 2.0f / 3.0f, 1e-3f) << "a grey keeps the hue";

    // Goes back to full saturation and value first. On the grey left by the last press, a new hue
    // would not show in the colour.
    script_->TouchDown(0, InSquare(1.0f, 1.0f));
    RunFrames(1);
    script_->TouchUp(0);
    RunFrames(1);
    // A third of the way round is pure green.
    script_->TouchDown(0, OnStrip(1.0f / 3.0f));
    RunFrames(1);
    script_->TouchUp(0);
    RunFrames(1);
    ExpectNear(picker_->color(), {0.0f, 1.0f, 0.0f, 1.0f});
}

TEST_F(UiColorPicker, ADragKeepsPickingFromThePartItStartedOnEvenPastItsEdge) {
    picker_->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    script_->TouchDown(0, InSquare(1.0f, 1.0f));
    RunFrames(1);
    script_->TouchMove(0, InSquare(0.5f, 1.0f));
    RunFrames(1);
    EXPECT_NEAR(picker_->saturation(), 0.5f, 1e-3f);
    // Down past the bottom edge and over onto the strip's side: still the square, value 0.
    const Vector2 below = InSquare(0.5f, 0.0f) - Vector2(0.0f, 80.0f);
    // The point is 80 pixels below the square, so the value is held at 0 instead of going
    // negative, and the hue stays 0 because the drag began on the square.
    script_->TouchMove(0, below);
    RunFrames(1);
    EXPECT_NEAR(picker_->value(), 0.0f, 1e-3f);
    EXPECT_NEAR(picker_->hue(), 0.0f, 1e-3f);
    script_->TouchUp(0);
    RunFrames(1);

    script_->TouchDown(0, OnStrip(0.1f));
    RunFrames(1);
    script_->TouchMove(0, OnStrip(0.5f));
    RunFrames(1);
    EXPECT_NEAR(picker_->hue(), 0.5f, 1e-3f);
    // The value is still the 0 left by the first drag, and neither the press nor the move on the
    // strip may change it.
    EXPECT_NEAR(picker_->value(), 0.0f, 1e-3f) << "the strip leaves saturation and value alone";
    script_->TouchUp(0);
    RunFrames(1);
}

}  // namespace
