#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

class ButtonImageSwapper;
namespace UI {
class Text;
}

// A setting the player turns on and off with a two-state button: an integer in the preference
// store under `key`, 1 on and 0 off, `defaultValue` while never set. Each press flips it; the
// button (its ButtonImageSwapper and its caption, `label` with ON or OFF) shows the stored
// state whenever its panel opens.
class PreferenceToggle final : public Behaviour<PreferenceToggle> {
public:
    std::string key;
    int defaultValue = 1;
    std::string label;
    Ref<ButtonImageSwapper> swapper;
    Ref<UI::Text> caption;

    bool isOn() const;
    // Bound to the button.
    void Flip();

    void OnEnable() override { Show(); }
    void RemapReferences(const CloneMap& map) override;

private:
    void Show();
};
