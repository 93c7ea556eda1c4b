/*
 * Turns pointer events, focus and the interactable flags into one selection state and paints it on
 * the target graphic. The state is worked out afresh each time from those inputs; only `pressed_`
 * is remembered between events. Pointer handlers show a change at once, and LateUpdate() picks up
 * the rest.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace UI {

// Null both when there is no target graphic and when it is of another type.
Image* Button::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(sceneObject()); }

void Button::Select() {
    if (EventSystem* system = EventSystem::current()) system->SetSelectedObject(&sceneObject());
}

// The order of the tests is the priority: a held button that is switched off looks disabled, and a
// held one that also has the focus looks pressed.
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

// Forgets the press, so a button disabled while held does not come back looking pressed.
void Button::OnDisable() {
    pressed_ = false;
    ShowState(SelectionState::Normal);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Select();
    ShowState(currentSelectionState());
}

// Does not ask whether the button is interactable: a press must also end if the button was
// switched off while held.
void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ShowState(currentSelectionState());
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.RemapReferences(map);
}

// Sets both tint and picture whatever the transition, with white and an empty sprite for the
// unused one, so changing `transition` at run time leaves nothing behind from the old one.
void Button::ShowState(SelectionState state) {
    Graphic* target = targetGraphic.get();
    if (!target) return;
    Color tint = Color::white;
    // Stays empty for Normal, which clears the override under SpriteSwap.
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
    // The multiplier scales alpha too: an alpha of 0.5 with a multiplier of 2 gives 1.
    target->SetTint(transition == Transition::ColorTint ? Color{tint.r * m, tint.g * m, tint.b * m, tint.a * m}
                                                        : Color::white);
    if (Image* img = image()) img->overrideSprite = transition == Transition::SpriteSwap ? picture : Sprite();
}

}  // namespace UI
