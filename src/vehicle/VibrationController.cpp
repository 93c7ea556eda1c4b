/*
 * Passes vibration requests to the device only while the player's vibration setting is on.
 */
#include "vehicle/VibrationController.h"

#include "sound/SoundSettings.h"

#include "platform/device/Device.h"

void VibrationController::Vibrate(int64_t milliseconds) {
    if (SoundSettings::VibrationOn()) Device::Vibrate(milliseconds);
}

void VibrationController::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (SoundSettings::VibrationOn()) Device::VibratePattern(pattern, repeat);
}

// Skips the setting, so a vibration already running can be stopped after the player turns
// vibration off.
void VibrationController::Cancel() { Device::CancelVibration(); }
