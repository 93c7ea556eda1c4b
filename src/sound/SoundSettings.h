#pragma once

// The player's switches for sound, music and the phone's vibration, kept in the preference store
// as 1 (on, also when never set) or 0.
namespace SoundSettings {

inline constexpr const char* kSoundKey = "Sound";
inline constexpr const char* kMusicKey = "Music";
inline constexpr const char* kVibrationKey = "Vibration";

bool SoundOn();
bool MusicOn();
bool VibrationOn();
void SetSoundOn(bool on);
void SetMusicOn(bool on);
void SetVibrationOn(bool on);

// The volumes as the store has them, and a click for every button pressed.
void Apply();

}  // namespace SoundSettings
