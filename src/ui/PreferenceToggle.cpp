/*
 * Keeps no copy of the state: isOn reads the store each time, and Flip writes before Show so that
 * the button displays the new value.
 */
#include "ui/PreferenceToggle.h"

#include "platform/core/CloneMap.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "ui/ButtonImageSwapper.h"

// A stored value other than 0 counts as on.
bool PreferenceToggle::isOn() const { return Preferences::GetInt(key, defaultValue) != 0; }

void PreferenceToggle::Flip() {
    Preferences::SetInt(key, isOn() ? 0 : 1);
    Show();
}

void PreferenceToggle::Show() {
    const bool on = isOn();
    if (swapper) swapper->Mark(on);
    if (caption) caption->text = label + (on ? " ON" : " OFF");
}

void PreferenceToggle::RemapReferences(const CloneMap& map) {
    map.Remap(swapper);
    map.Remap(caption);
}
