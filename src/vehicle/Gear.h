#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace UI {
class Button;
}

// The drive/reverse switch: each button selects its gear and lets go of the pedal; only the
// button of the selected gear is shown.
class Gear : public Behaviour<Gear> {
public:
    Ref<UI::Button> drive;
    Ref<UI::Button> reverse;

    void SetDrive();
    void SetReverse();
    void RemapReferences(const CloneMap& map) override;

private:
    void Show(bool driveShown);
};
