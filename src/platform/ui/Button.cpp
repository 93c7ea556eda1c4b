/*
 * Turns pointer events into presses and paints the look that fits the button's state. A down event
 * arms the press, and a click calls the callbacks only if that arming still holds. The state is
 * worked out afresh from flags, canvas groups and the current selection, never stored. Buttons
 * also share one list of vacated screen places: disabling a button may add its rectangle, and
 * enabling another one over it starts a short wait during which presses are refused.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"

#include <algorithm>
#include <vector>

namespace UI {

namespace {

// Where buttons were hidden lately, and until when a newcomer there waits.
struct VacatedPlace {
    Rect screen;
    ObjectId button;
    double until = 0.0;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::vector<VacatedPlace>& Vacated() {
    static std::vector<VacatedPlace> places;
    return places;
}

// Initialised only for its side effect of registering the hook; without it, places recorded before
// an engine reset would still guard buttons after it.
const bool kStaticsReset = Engine::AddResetHook([] { Vacated().clear(); });

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with x from
// 0 to 100 and from 100 to 200, 100 < 100 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

Image* Button::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(sceneObject()); }

void Button::Select() {
    if (EventSystem* system = EventSystem::current()) system->SetSelectedObject(&sceneObject());
}

// The order of the tests is the priority. A press also selects the button, so while held it is
// both pressed and selected and must show as pressed; once released it stays highlighted until the
// selection moves on.
Button::SelectionState Button::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    const EventSystem* system = EventSystem::current();
    if (system && system->currentSelectedObject() == &sceneObject()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = sceneObject().GetComponent<Graphic>();
    ShowState(currentSelectionState());
}

// Interactable flags and groups change without telling anyone; the look catches up each frame.
void Button::LateUpdate() { ShowState(currentSelectionState()); }

bool Button::guarded() const { return Time::unscaledTime < guardedUntil_; }

void Button::OnEnable() {
    std::vector<VacatedPlace>& vacated = Vacated();
    // Expired places are dropped here, before the search, so an old entry cannot start a wait.
    std::erase_if(vacated, [](const VacatedPlace& p) { return p.until <= Time::unscaledTime; });
    const InterfaceRect* rect = sceneObject().GetComponent<InterfaceRect>();
    if (!rect) return;
    const Rect here = rect->screenRect();
    // The wait counts from this moment, not from the hiding: a place vacated at 10.0 lasts until
    // 10.5, and a button shown over it at 10.4 waits until 10.9. A button's own place is skipped,
    // so turning it off and on again costs no wait.
    for (const VacatedPlace& place : vacated)
        if (place.button != instanceId() && Overlap(place.screen, here))
            guardedUntil_ = std::max(guardedUntil_, Time::unscaledTime + kTakeOverGuard);
}

void Button::OnDisable() {
    pressed_ = false;
    ShowState(SelectionState::Normal);
    // A button going with its scene leaves no place behind for the next one.
    const InterfaceRect* rect = sceneObject().GetComponent<InterfaceRect>();
    // Tests the button's own flag only, so one locked just by a canvas group still leaves a place.
    if (rect && !sceneObject().destroyPending() && interactable)
        Vacated().push_back({rect->screenRect(), instanceId(), Time::unscaledTime + kTakeOverGuard});
}

void Button::OnPointerDown(PointerEventData&) {
    // Cleared before the test, so a refused press cannot inherit the arming of an earlier one.
    pressBegan_ = false;
    if (!IsInteractable() || guarded()) return;
    pressBegan_ = true;
    pressed_ = true;
    Select();
    ShowState(currentSelectionState());
}

void Button::OnPointerUp(PointerEventData&) {
    // Only the pressed look ends here; pressBegan_ stays set for a click that arrives after the
    // release.
    pressed_ = false;
    ShowState(currentSelectionState());
}

void Button::OnPointerClick(PointerEventData&) {
    // A press that began while the button waited out its guard does not count either.
    if (IsInteractable() && !guarded() && pressBegan_) {
        if (onAnyClick) onAnyClick();
        onClick.Invoke();
    }
    pressBegan_ = false;
}

void Button::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.RemapReferences(map);
}

// Writes both tint and picture whatever the transition, so changing the transition leaves no trace
// of the former one. Normal has no picture of its own: the empty sprite removes the override.
void Button::ShowState(SelectionState state) {
    Graphic* target = targetGraphic.get();
    if (!target) return;
    Color tint = Color::white;
    Sprite picture;
    switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            picture = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            picture = spriteState.pressedSprite;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            picture = spriteState.disabledSprite;
            break;
    }
    const float m = colors.colorMultiplier;
    target->SetTint(transition == Transition::ColorTint ? Color{tint.r * m, tint.g * m, tint.b * m, tint.a * m}
                                                        : Color::white);
    if (Image* img = image()) img->overrideSprite = transition == Transition::SpriteSwap ? picture : Sprite();
}

}  // namespace UI
