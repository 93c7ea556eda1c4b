#pragma once

#include "platform/core/Component.h"

#include <string>

class ButtonImageSwapper;
namespace UI {
class Text;
}

// One of the settings panel's on/off buttons for sound, music or vibration: a press flips the
// switch in the preference store, and the button shows the state whenever the panel opens.
class SoundSwitch final : public Behaviour<SoundSwitch> {
public:
    enum class Setting { Sound, Music, Vibration };

    Setting setting = Setting::Sound;
    // The caption before its ON or OFF.
    std::string label = "SOUND";
    Ref<ButtonImageSwapper> swapper;
    Ref<UI::Text> caption;

    bool On() const;
    void Toggle();
    void OnEnable() override { Show(); }
    void RemapReferences(const CloneMap& map) override;

private:
    void Show();
};
