/*
 * Links the three switches in the preference store to the sound system. A setter saves its key
 * first and then runs Apply, which reads the store again rather than taking the new value, so the
 * order of the two steps matters.
 */
#include "sound/SoundSettings.h"

#include "platform/audio/Sound.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "sound/GameSounds.h"

namespace {
bool On(const char* key) { return Preferences::GetInt(key, 1) != 0; }

void Set(const char* key, bool on) {
    Preferences::SetInt(key, on ? 1 : 0);
    SoundSettings::Apply();
}
}  // namespace

namespace SoundSettings {

bool SoundOn() { return On(kSoundKey); }
bool MusicOn() { return On(kMusicKey); }
bool VibrationOn() { return On(kVibrationKey); }
void SetSoundOn(bool on) { Set(kSoundKey, on); }
void SetMusicOn(bool on) { Set(kMusicKey, on); }
void SetVibrationOn(bool on) { Set(kVibrationKey, on); }

void Apply() {
    // Sound off silences the music too; music off leaves the effects.
    Sound::SetVolumes(SoundOn() ? 1.0f : 0.0f, 1.0f, MusicOn() ? 1.0f : 0.0f);
    UI::Button::onAnyClick = GameSounds::Click;
}

}  // namespace SoundSettings
