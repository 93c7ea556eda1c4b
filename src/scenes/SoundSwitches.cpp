/*
 * Adds the sound, music and vibration switches to a settings box: each is a button from
 * SettingsToggle::PlaceButton with a SoundSwitch on the same object, and a click on it runs
 * SoundSwitch::Toggle.
 */
#include "scenes/SoundSwitches.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "scenes/SettingsToggle.h"
#include "sound/SoundSwitch.h"
#include "platform/ui/Text.h"
#include "ui/ButtonImageSwapper.h"

namespace {
void PlaceSwitch(SceneObject& box, const Placement& at, SoundSwitch::Setting setting, const char* label) {
    const SettingsToggle::TwoStateButton placed = SettingsToggle::PlaceButton(box, at, label);
    auto* toggle = placed.button->sceneObject().AddComponent<SoundSwitch>();
    toggle->setting = setting;
    toggle->label = label;
    toggle->swapper = placed.swapper;
    // Null when PlaceButton found no Caption child on the button.
    toggle->caption = placed.caption;
    placed.button->onClick.AddListener(*toggle, &SoundSwitch::Toggle);
}
}  // namespace

// The three calls differ only in place, setting and label.
void SoundSwitches::Place(SceneObject& box, const Placement& sound, const Placement& music, const Placement& vibration) {
    PlaceSwitch(box, sound, SoundSwitch::Setting::Sound, "SOUND");
    PlaceSwitch(box, music, SoundSwitch::Setting::Music, "MUSIC");
    PlaceSwitch(box, vibration, SoundSwitch::Setting::Vibration, "VIBRATION");
}
