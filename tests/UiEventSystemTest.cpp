/*
 * Drives the UI event system with scripted touches and checks which elements a point hits, which
 * buttons a touch clicks and which drag events arrive. The buttons write their names to one shared
 * click log, so a test reads the outcome of several touches from a single list. Scripted touches
 * take effect only when frames run, so their result is checked after RunFrames, while a direct
 * raycast question is answered at once.
 */
#include "platform/core/LayerMask.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "support/ReferenceScreenTest.h"

#include <string>
#include <vector>

namespace {

class UiEventSystem : public ReferenceScreenTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the next line already uses canvas_.
        ReferenceScreenTest::SetUp();
        canvas_->AddComponent<EventSystem>();
        script_ = &Input::UseSource<ScriptedInput>();
    }

    // A button centred at `centre` (screen pixels), `size` wide and high.
    UI::Button* MakeButton(const std::string& name, Vector2 centre, float size, SceneObject* parent = nullptr) {
        // Without a parent the button goes on the fixture's canvas. Anchors at zero tie its
        // position to the parent's lower-left corner, so `centre` reads as screen pixels only
        // while that corner is the screen's origin. Size 200 at 500 covers 400 to 600.
        SceneObject* go = (parent ? parent : canvas_)->CreateChild(name);
        InterfaceRect& rect = InterfaceRect::Of(*go);
        rect.SetAnchors(Vector2::zero, Vector2::zero);
        rect.SetSizeDelta({size, size});
        rect.SetAnchoredPosition(centre);
        go->AddComponent<UI::Image>();
        auto* button = go->AddComponent<UI::Button>();
        // The name is captured by value: the parameter may refer to a temporary of the call, while
        // the listener runs frames later.
        button->onClick.AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }
    // Keeps the order of RaycastAll, front element first, so comparing whole lists checks the
    // stacking as well as the hits. The current event system is used without a null test, so one
    // must exist.
    std::vector<std::string> NamesUnder(Vector2 point) const {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::current()->RaycastAll(point)) names.push_back(r.sceneObject->name);
        return names;
    }
    // Plays one touch of finger 0. Press, move and release get separate frames, so the system
    // meets them as three steps. TouchUp takes no position: the finger lifts wherever the last
    // move left it, at `up`.
    void Tap(Vector2 down, Vector2 up) {
        script_->TouchDown(0, down);
        RunFrames(1);
        script_->TouchMove(0, up);
        RunFrames(1);
        script_->TouchUp(0);
        RunFrames(2);
    }

    ScriptedInput* script_ = nullptr;
    // Grows through a whole test and is not cleared between taps, so later expectations list the
    // earlier clicks too, and an unchanged list means that no click came.
    std::vector<std::string> clicks_;
};

// "below" covers 400 to 600 and "above" 450 to 650 on both axes: 560 lies in both, 420 only in the
// first, 900 in neither. Each way of letting the pointer through is undone before the next is
// tried, so a missing name has one possible cause.
TEST_F(UiEventSystem, RaycastListsTopMostFirstAndSkipsWhatLetsThePointerThrough) {
    MakeButton("below", {500, 500}, 200);
    UI::Button* above = MakeButton("above", {550, 550}, 200);
    EXPECT_EQ(NamesUnder({560, 560}), (std::vector<std::string>{"above", "below"}));
    EXPECT_EQ(NamesUnder({420, 420}), (std::vector<std::string>{"below"}));
    EXPECT_TRUE(NamesUnder({900, 900}).empty());

    auto* group = above->sceneObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(NamesUnder({560, 560}), (std::vector<std::string>{"below"}));
    group->SetEnabled(false);  // a disabled group has no say
    EXPECT_EQ(NamesUnder({560, 560}), (std::vector<std::string>{"above", "below"}));

    above->sceneObject().GetComponent<UI::Image>()->raycastTarget = false;
    EXPECT_EQ(NamesUnder({560, 560}), (std::vector<std::string>{"below"}));
    above->sceneObject().GetComponent<UI::Image>()->raycastTarget = true;
    above->sceneObject().SetActive(false);
    EXPECT_EQ(NamesUnder({560, 560}), (std::vector<std::string>{"below"}));
}

// "popup" is made before "hud", so creation order would not put it in front; its canvas's
// sortingOrder does. The one event system on the fixture's canvas answers for both canvases.
TEST_F(UiEventSystem, HigherCanvasesAreHitFirstAndElementsAreOnTheUiLayer) {
    SceneObject* overlay = SceneObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    MakeButton("popup", {500, 500}, 100, overlay);
    MakeButton("hud", {500, 500}, 100);
    EXPECT_EQ(NamesUnder({500, 500}), (std::vector<std::string>{"popup", "hud"}));
    for (const RaycastResult& r : EventSystem::current()->RaycastAll({500, 500}))
        EXPECT_EQ(r.sceneObject->layer(), LayerMask::NameToLayer("UI"));
}

// "left" spans 200 to 400 across and "right" 600 to 800, both 200 to 400 upwards. A finger that
// slides from 300 to 320 is still on "left" and clicks it.
TEST_F(UiEventSystem, ClickNeedsDownAndUpOnTheSameButton) {
    MakeButton("left", {300, 300}, 200);
    UI::Button* right = MakeButton("right", {700, 300}, 200);
    RunFrames(1);

    Tap({300, 300}, {320, 310});
    EXPECT_EQ(clicks_, std::vector<std::string>{"left"});
    Tap({300, 300}, {700, 300});
    EXPECT_EQ(clicks_, std::vector<std::string>{"left"}) << "released over another button";
    Tap({300, 300}, {300, 900});
    EXPECT_EQ(clicks_, std::vector<std::string>{"left"}) << "released over nothing";

    right->interactable = false;
    Tap({700, 300}, {700, 300});
    EXPECT_EQ(clicks_, std::vector<std::string>{"left"}) << "not interactable";
    // Switched back on so that the group added next is the only reason left to refuse the click.
    right->interactable = true;
    right->sceneObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap({700, 300}, {700, 300});
    EXPECT_EQ(clicks_, std::vector<std::string>{"left"}) << "inside a group that is not interactable";

    // Played step by step because Tap makes a single move. Where the finger lifts decides, not its
    // path: 310 is back inside "left".
    script_->TouchDown(0, {300, 300});
    RunFrames(1);
    script_->TouchMove(0, {700, 300});
    RunFrames(1);
    script_->TouchMove(0, {310, 300});
    RunFrames(1);
    script_->TouchUp(0);
    RunFrames(2);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"left", "left"})) << "wandered over another button and came back";
}

// A click that switches the interface's event system off (a panel closing over it) lets every
// finger go while the system is walking its fingers: each is told once, and the system takes
// new fingers again once it is back on.
TEST_F(UiEventSystem, AClickThatSwitchesTheEventSystemOffLetsEveryFingerGoOnce) {
    EventSystem* system = canvas_->GetComponent<EventSystem>();
    UI::Button* closer = MakeButton("closer", {300, 300}, 200);
    MakeButton("other", {700, 300}, 200);
    // MakeButton has already added the listener that logs the name, so this click is recorded and
    // also switches the system off from within its own handling.
    closer->onClick.AddListener([system] { system->SetEnabled(false); });
    RunFrames(1);

    // Both presses land in one frame, so finger 1 is still held on "other" when finger 0's release
    // clicks "closer".
    script_->TouchDown(0, {300, 300});
    script_->TouchDown(1, {700, 300});
    RunFrames(1);
    script_->TouchUp(0);
    RunFrames(1);
    script_->TouchUp(1);
    RunFrames(1);
    EXPECT_EQ(clicks_, std::vector<std::string>{"closer"}) << "the other finger was let go, not clicked";

    system->SetEnabled(true);
    // Reuses finger 0, which was in play when the system went off, so leftover state from that
    // touch would show here.
    Tap({700, 300}, {700, 300});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"closer", "other"}));
}

TEST_F(UiEventSystem, APressOnALabelBubblesUpToItsButton) {
    UI::Button* button = MakeButton("play", {500, 500}, 300);
    SceneObject* label = button->sceneObject().CreateChild("Label");
    InterfaceRect::Of(*label).SetSizeDelta({300, 100});
    label->AddComponent<UI::Text>()->text = "PLAY";
    RunFrames(1);
    // The label has to be the front hit; otherwise the press would land on the button itself and
    // the bubbling would go untested.
    ASSERT_EQ(NamesUnder({500, 500}).front(), "Label");

    script_->TouchDown(0, {500, 500});
    RunFrames(1);
    EXPECT_EQ(button->currentSelectionState(), UI::Button::SelectionState::Pressed);
    script_->TouchUp(0);
    RunFrames(1);
    EXPECT_EQ(clicks_, std::vector<std::string>{"play"});
    EXPECT_EQ(button->currentSelectionState(), UI::Button::SelectionState::Highlighted) << "keeps the focus";
    // The button covers 350 to 650, so this tap is outside it.
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(button->currentSelectionState(), UI::Button::SelectionState::Normal) << "a press elsewhere drops it";
}

// Logs the drag callbacks in the order they arrive and sums the horizontal deltas, so both
// sequence and distance can be checked.
struct DragRecorder : Behaviour<DragRecorder>, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> events;
    float dragged = 0.0f;
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        dragged += e.delta.x;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// The area has no graphic of its own. The touch hits the picture in its middle, which has no drag
// handler, and the events climb to the recorder on the parent.
TEST_F(UiEventSystem, DragsStartPastTheThresholdAndReportEachMove) {
    SceneObject* area = canvas_->CreateChild("DragArea");
    InterfaceRect::Of(*area).SetSizeDelta({1080, 1920});
    auto* recorder = area->AddComponent<DragRecorder>();
    SceneObject* picture = area->CreateChild("Picture");
    InterfaceRect::Of(*picture).SetSizeDelta({400, 400});
    picture->AddComponent<UI::Image>();
    RunFrames(1);

    script_->TouchDown(0, {540, 960});
    RunFrames(1);
    script_->TouchMove(0, {545, 960});  // under the threshold
    RunFrames(1);
    EXPECT_TRUE(recorder->events.empty());
    script_->TouchMove(0, {600, 960});
    RunFrames(1);
    RunFrames(1);  // holding still sends nothing
    script_->TouchMove(0, {580, 960});
    RunFrames(1);
    script_->TouchUp(0);
    RunFrames(1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // Deltas run from the previous position, not from the press: 545 to 600 gives 55 and 600 to
    // 580 gives -20, together 35. The 5 pixels moved under the threshold are not added later.
    EXPECT_FLOAT_EQ(recorder->dragged, 35.0f);
}

}  // namespace
