#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace UI {
class Button;
class Image;
}  // namespace UI

// A two-state button (sound on/off and the like) that shows the picture of its state.
class ButtonImageSwapper final : public Behaviour<ButtonImageSwapper> {
public:
    Ref<UI::Button> btn;
    Ref<UI::Image> img;
    Sprite off;
    Sprite on;

    void Mark(bool isOn);
    void RemapReferences(const CloneMap& map) override;
};
