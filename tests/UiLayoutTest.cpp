/*
 * Checks how a horizontal layout group places cards in a row by reading back their screen
 * rectangles. Tests add cards to the fixture's row, then the group, and layout follows on the next
 * frame, on re-enabling or through Rebuild. Results are turned into distances from the row's own
 * edges, so the expected numbers do not depend on where the row sits on the screen.
 */
#include "platform/input/Screen.h"
#include "platform/render/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "support/ReferenceScreenTest.h"

#include <vector>

namespace {

// A 1000 x 300 row in the middle of a 1080 x 1920 canvas, with 100 x 100 cards.
class UiLayout : public ReferenceScreenTest {
protected:
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        row_ = canvas_->CreateChild("Row");
        InterfaceRect::Of(*row_).SetSizeDelta({1000, 300});
    }
    SceneObject* AddCard() {
        SceneObject* card = row_->CreateChild("Card");
        InterfaceRect::Of(*card).SetSizeDelta({100, 100});
        cards_.push_back(card);
        return card;
    }
    UI::HorizontalLayoutGroup* AddGroup() {
        auto* group = row_->AddComponent<UI::HorizontalLayoutGroup>();
        group->spacing = 10;
        // 20 at the left and right and 30 above and below leave 960 x 240 inside the row.
        group->padding = {20, 20, 30, 30};
        return group;
    }
    // Left edges relative to the row's left edge, top edges down from its top edge.
    std::vector<float> Lefts() const {
        // Inactive cards are left out, so once one is switched off an index in this list may no
        // longer match the index in cards_.
        std::vector<float> out;
        const Rect row = InterfaceRect::Of(*row_).screenRect();
        for (SceneObject* c : cards_)
            if (c->activeSelf()) out.push_back(InterfaceRect::Of(*c).screenRect().x - row.x);
        return out;
    }
    float TopOf(SceneObject* card) const {
        // Screen y grows upwards, so the distance down from the top is the row's yMax minus the
        // card's.
        return InterfaceRect::Of(*row_).screenRect().yMax() - InterfaceRect::Of(*card).screenRect().yMax();
    }

    SceneObject* row_ = nullptr;
    // Plain pointers in creation order. A test that destroys a card must erase it here before
    // Lefts walks the list again.
    std::vector<SceneObject*> cards_;
};

// Each card starts its width of 100 plus the gap of 10 after the one before: 20, 130, 240. A card
// that is switched off or destroyed gives up its place and later ones close up; a new card goes to
// the end, at 350.
TEST_F(UiLayout, PlacesChildrenWithTheirSpacingAndFollowsChanges) {
    for (int i = 0; i < 3; ++i) AddCard();
    AddGroup();
    RunFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{20, 130, 240}));
    EXPECT_EQ(TopOf(cards_[0]), 30.0f);

    cards_[1]->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{20, 130}));
    cards_[1]->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{20, 130, 240}));

    AddCard();
    RunFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{20, 130, 240, 350}));
    DestroyNow(cards_[0]);
    cards_.erase(cards_.begin());
    RunFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{20, 130, 240}));
}

TEST_F(UiLayout, ReenablingTheGroupLaysOutAgain) {
    for (int i = 0; i < 3; ++i) AddCard();
    UI::HorizontalLayoutGroup* group = AddGroup();
    group->SetEnabled(false);
    // Moved by hand while the group is off, as a tween might.
    InterfaceRect::Of(*cards_[2]).SetAnchoredPosition({900, -150});
    RunFrames(1);
    // The 900 set above is the card's centre, so its left edge is 900 - 50 = 850. The frame in
    // between shows that a disabled group leaves it there.
    EXPECT_EQ(Lefts()[2], 850.0f);
    group->SetEnabled(true);
    // No frame has run since the group was enabled, so enabling has to lay the row out by itself.
    EXPECT_EQ(Lefts(), (std::vector<float>{20, 130, 240}));
}

// Settings and the result they should give. Vertically 240 - 100 = 140 is spare, so firstTop is 30
// for upper, 30 + 70 = 100 for middle and 30 + 140 = 170 for lower alignment.
struct AlignCase {
    const char* name;
    TextAnchor alignment;
    bool controlWidth, expandWidth;
    std::vector<float> lefts;
    float firstWidth;
    float firstTop;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the struct's raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class UiLayoutAlign : public UiLayout, public ::testing::WithParamInterface<AlignCase> {};

// With controlled widths each card gains 540 / 3 = 180, giving 280, 380 and 280 and left edges 20,
// 20 + 280 + 10 = 310 and 310 + 380 + 10 = 700. With expanded slots only the slot grows, to
// 313.3333, so the second card starts at 343.3333 and stays 100 wide.
TEST_P(UiLayoutAlign, SpareRoomFollowsTheSettings) {
    // The middle card's picture wants to be 200 wide.
    AddCard();
    AddCard()->AddComponent<UI::Image>()->sprite = Sprite::Create(::Image(200, 50), "wide");
    AddCard();
    UI::HorizontalLayoutGroup* group = AddGroup();
    group->childAlignment = GetParam().alignment;
    group->childControlWidth = GetParam().controlWidth;
    group->childForceExpandWidth = GetParam().expandWidth;
    group->Rebuild();
    const std::vector<float> lefts = Lefts();
    // Fatal on a mismatch, because the loop below indexes both lists by the length of one.
    ASSERT_EQ(lefts.size(), GetParam().lefts.size());
    for (size_t i = 0; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i], GetParam().lefts[i], 1e-3) << "card " << i;
    EXPECT_NEAR(InterfaceRect::Of(*cards_[0]).rect().width, GetParam().firstWidth, 1e-3);
    EXPECT_EQ(TopOf(cards_[0]), GetParam().firstTop);
}

// Inner width 960: three 100-wide cards and two gaps of 10 leave 640 spare.
INSTANTIATE_TEST_SUITE_P(
    Rows, UiLayoutAlign,
    ::testing::Values(AlignCase{"Centred", TextAnchor::MiddleCenter, false, false, {340, 450, 560}, 100, 100},
                      AlignCase{"LowerRight", TextAnchor::LowerRight, false, false, {660, 770, 880}, 100, 170},
                      // Each card's slot grows by a third of the spare room; the card sits in it.
                      AlignCase{"ExpandedSlots", TextAnchor::UpperLeft, false, true, {20, 343.3333f, 666.6667f}, 100, 30},
                      // Controlled: preferred widths 100, 200, 100, then the 540 left shared out.
                      AlignCase{"ControlledAndExpanded", TextAnchor::UpperLeft, true, true, {20, 310, 700}, 280, 30}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
