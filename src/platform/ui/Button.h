#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/SpriteState.h"
#include "platform/ui/UiEvent.h"

namespace UI {

class Graphic;
class Image;

// A tap target. It shows its state on a target graphic, by tint or by picture. A touch screen
// has no hover, so "highlighted" is how a button looks while it holds the focus (Select()).
//
// A button shown where another one was hidden a moment ago ignores touches for kTakeOverGuard
// real seconds: a late tap meant for the one that left must not press the one that came.
class Button final : public Behaviour<Button>, public IPointerDownHandler, public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    static constexpr float kTakeOverGuard = 0.5f;
    // Heard on every press that counts: the game's click.
    static inline void (*onAnyClick)() = nullptr;

    UiEvent onClick;
    // Off, or inside a canvas group that is off: no clicks, and the disabled look.
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // Defaults to the graphic on the button's own object.
    Ref<Graphic> targetGraphic;

    // The target graphic if it is an image.
    Image* image() const;
    bool IsInteractable() const;
    // Shown in another button's place within kTakeOverGuard, and still waiting it out.
    bool guarded() const;
    void Select();
    SelectionState currentSelectionState() const;

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowState(SelectionState state);

    bool pressed_ = false;
    bool pressBegan_ = false;
    double guardedUntil_ = 0.0;
};

}  // namespace UI
