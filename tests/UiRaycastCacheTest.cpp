/*
 * Checks that a raycast answer never outlives the scene it was computed from. The fixture builds a
 * small panel of overlapping buttons, and each table entry names a change, a point to probe and
 * the names expected there before and after. The test asks, applies the change and asks again with
 * no frame in between, so a stale answer has no chance to be refreshed by the frame loop. Two
 * further tests cover a graphic without a rectangle and the exact comparison of values.
 */
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "support/ReferenceScreenTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A panel spanning 200 ... 600 with a group on it and two overlapping buttons: "button"
// (250 ... 350) and "cover" above it (300 ... 400). Every case asks once, changes one thing and
// asks again: an answer kept from the first question would be stale.
class UiRaycastCache : public ReferenceScreenTest {
protected:
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        events_ = canvas_->AddComponent<EventSystem>();
        panel_ = canvas_->CreateChild("panel");
        // Centre 400 and size 400 put the panel's lower-left corner at 200. Children are placed
        // from that corner, so 100 for "button" becomes 300 on the screen.
        Place(InterfaceRect::Of(*panel_), {400, 400}, 400);
        group_ = panel_->AddComponent<CanvasGroup>();
        button_ = MakeButton("button", {100, 100});
        // Made after "button", so it is the later sibling and lies in front where the two overlap,
        // from 300 to 350.
        MakeButton("cover", {150, 150});
        // 500 from the panel's corner is 700 on the screen, so it covers 650 to 750, away from the
        // probed points.
        other_ = MakeButton("other", {500, 500});
    }
    static void Place(InterfaceRect& rect, Vector2 position, float size) {
        rect.SetAnchors(Vector2::zero, Vector2::zero);
        rect.SetSizeDelta({size, size});
        rect.SetAnchoredPosition(position);
    }
    SceneObject* MakeButton(const std::string& name, Vector2 inPanel) {
        SceneObject* go = panel_->CreateChild(name);
        Place(InterfaceRect::Of(*go), inPanel, 100);
        go->AddComponent<UI::Image>();
        return go;
    }
    std::vector<std::string> NamesUnder(Vector2 point) const {
        std::vector<std::string> names;
        for (const RaycastResult& r : events_->RaycastAll(point)) names.push_back(r.sceneObject->name);
        return names;
    }

    EventSystem* events_ = nullptr;
    SceneObject* panel_ = nullptr;
    CanvasGroup* group_ = nullptr;
    SceneObject* button_ = nullptr;
    SceneObject* other_ = nullptr;
};

using Names = std::vector<std::string>;

// One table entry. `before` and `after` list the names under `probe`, front first; they must
// differ, or the entry could not reveal a stale answer.
struct Change {
    const char* name;
    // Receives the same four objects in every case; the entries leave the ones they do not touch
    // as unnamed auto& parameters.
    std::function<void(SceneObject& panel, SceneObject& button, SceneObject& other, CanvasGroup& group)> apply;
    Vector2 probe;
    Names before, after;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class UiRaycastCacheChange : public UiRaycastCache, public ::testing::WithParamInterface<Change> {};

TEST_P(UiRaycastCacheChange, TheNextQuestionSeesTheChange) {
    const Change& c = GetParam();
    // Asks at a fixed point first, so an answer has already been worked out for the untouched
    // scene whatever the probe is.
    EXPECT_EQ(NamesUnder({325, 325}), (Names{"cover", "button"}));
    EXPECT_EQ(NamesUnder(c.probe), c.before);
    c.apply(*panel_, *button_, *other_, *group_);
    // Deliberately without RunFrames: the change must count as soon as it is made.
    EXPECT_EQ(NamesUnder(c.probe), c.after);
}

// Probes avoid "cover" where only "button" matters. Shrinking to 0.4 leaves 280 to 320, so x = 340
// falls outside. Turning by 45 degrees brings the lowest corner to 300 - 70.7 = 229.3, so y = 235
// falls inside. Doubling the panel about 400 moves the button's centre from 300 to 200 and its
// span to 100 to 300, which takes in 190, while "cover" starts at 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRaycastCacheChange,
    ::testing::Values(
        Change{"ElementMoves", [](auto&, SceneObject& b, auto&, auto&) { b.transform().Translate({200, 0, 0}); },
               {525, 300}, {}, {"button"}},
        Change{"ElementIsLaidOutElsewhere",
               [](auto&, SceneObject& b, auto&, auto&) { InterfaceRect::Of(b).SetAnchoredPosition({100, 300}); },
               {300, 500}, {}, {"button"}},
        Change{"ElementShrinks", [](auto&, SceneObject& b, auto&, auto&) { b.transform().SetLocalScale({0.4f, 0.4f, 1}); },
               {340, 290}, {"button"}, {}},
        Change{"ElementSpins",
               [](auto&, SceneObject& b, auto&, auto&) { b.transform().SetLocalEulerAngles({0, 0, 45}); },
               {300, 235}, {}, {"button"}},
        Change{"ParentMoves", [](SceneObject& p, auto&, auto&, auto&) { p.transform().Translate({300, 0, 0}); },
               {575, 275}, {}, {"button"}},
        // The button hangs from the panel's lower-left corner, which moves out by 100.
        Change{"ParentGrows", [](SceneObject& p, auto&, auto&, auto&) { InterfaceRect::Of(p).SetSizeDelta({600, 600}); },
               {175, 175}, {}, {"button"}},
        Change{"ParentScales", [](SceneObject& p, auto&, auto&, auto&) { p.transform().SetLocalScale({2, 2, 1}); },
               {190, 190}, {}, {"button"}},
        Change{"ScreenHalves",
               [](auto&, auto&, auto&, auto&) {
                   // Half the reference size scales the canvas by 0.5: "button" shrinks from 250
                   // to 350 down to 125 to 175, which holds 135, while "cover" starts at 150.
                   Screen::width = 540;
                   Screen::height = 960;
               },
               {135, 135}, {}, {"button"}},
        Change{"GraphicIsDisabled",
               [](auto&, SceneObject& b, auto&, auto&) { b.GetComponent<UI::Image>()->SetEnabled(false); },
               {275, 275}, {"button"}, {}},
        Change{"ObjectIsDeactivated", [](auto&, SceneObject& b, auto&, auto&) { b.SetActive(false); },
               {275, 275}, {"button"}, {}},
        Change{"GraphicStopsTakingThePointer",
               [](auto&, SceneObject& b, auto&, auto&) { b.GetComponent<UI::Image>()->raycastTarget = false; },
               {275, 275}, {"button"}, {}},
        Change{"GroupLetsThePointerThrough", [](auto&, auto&, auto&, CanvasGroup& g) { g.blocksRaycasts = false; },
               {325, 325}, {"cover", "button"}, {}},
        Change{"ElementComesToTheFront", [](auto&, SceneObject& b, auto&, auto&) { b.transform().SetAsLastSibling(); },
               {325, 325}, {"cover", "button"}, {"button", "cover"}},
        // Under "other", which is drawn after "cover"; the world position stays.
        Change{"ElementChangesParent",
               [](auto&, SceneObject& b, SceneObject& o, auto&) { b.transform().SetParent(&o.transform()); },
               {325, 325}, {"cover", "button"}, {"button", "cover"}}));

TEST_F(UiRaycastCache, AGraphicThatLostItsRectangleGetsOneBackAndIsStillFound) {
    EXPECT_EQ(NamesUnder({275, 275}), (Names{"button"}));
    auto* rect = button_->GetComponent<InterfaceRect>();
    // The removal is complete only after the next frame, and `rect` must not be used from then on.
    Engine::Get().Destroy(rect);
    RunFrames(1);
    ASSERT_EQ(button_->GetComponent<InterfaceRect>(), nullptr);
    // Asking is what restores the rectangle: it is null just before this line and present just
    // after, with no frame between.
    EXPECT_EQ(NamesUnder({275, 275}), (Names{"button"}));
    EXPECT_NE(button_->GetComponent<InterfaceRect>(), nullptr);
}

// Stricter than ==, which calls 0.0f and -0.0f equal although dividing by them gives opposite
// infinities. It is not a comparison of bits either, since a NaN does not match the same NaN.
TEST(MathIdentical, TellsApartWhatArithmeticCanTellApart) {
    EXPECT_TRUE(Math::Identical(Vector2{1, 2}, Vector2{1, 2}));
    EXPECT_FALSE(Math::Identical(Vector2{1, 2}, Vector2{1, 3}));
    EXPECT_FALSE(Math::Identical(Vector2{0.0f, 2}, Vector2{-0.0f, 2}));
    EXPECT_FALSE(Math::Identical(Vector2{NAN, 2}, Vector2{NAN, 2}));
    EXPECT_TRUE(Math::Identical(Quaternion::identity, Quaternion::identity));
}

}  // namespace
