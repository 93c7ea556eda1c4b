/*
 * Passes each call straight on to Device with its arguments unchanged, so nothing is checked or
 * remembered here.
 */
#include "vehicle/VibrationController.h"

#include "platform/device/Device.h"

void VibrationController::Vibrate(int64_t milliseconds) { Device::Vibrate(milliseconds); }

void VibrationController::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    Device::VibratePattern(pattern, repeat);
}

void VibrationController::Cancel() { Device::CancelVibration(); }
