/*
 * A press and the opening of the panel end in the same place: Toggle stores the opposite of the
 * current state, then Show reads the store back and updates image and caption. The button keeps no
 * copy of the state.
 */
#include "sound/SoundSwitch.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Text.h"
#include "sound/SoundSettings.h"
#include "ui/ButtonImageSwapper.h"

bool SoundSwitch::On() const {
    switch (setting) {
    case Setting::Sound: return SoundSettings::SoundOn();
    case Setting::Music: return SoundSettings::MusicOn();
    case Setting::Vibration: return SoundSettings::VibrationOn();
    }
    // Reached only when `setting` holds none of the three values.
    return true;
}

void SoundSwitch::Toggle() {
    const bool on = !On();
    switch (setting) {
    case Setting::Sound: SoundSettings::SetSoundOn(on); break;
    case Setting::Music: SoundSettings::SetMusicOn(on); break;
    case Setting::Vibration: SoundSettings::SetVibrationOn(on); break;
    }
    Show();
}

void SoundSwitch::Show() {
    const bool on = On();
    if (swapper) swapper->Mark(on);
    if (caption) caption->text = label + (on ? " ON" : " OFF");
}

void SoundSwitch::RemapReferences(const CloneMap& map) {
    map.Remap(swapper);
    map.Remap(caption);
}
