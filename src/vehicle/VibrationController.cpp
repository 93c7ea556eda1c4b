#include "vehicle/VibrationController.h"

#include "platform/device/Device.h"

#include <cstdint>

void VibrationController::Vibrate(long milliseconds) { Device::Vibrate(milliseconds); }

void VibrationController::Vibrate(const std::vector<long>& pattern, int repeat) {
    Device::VibratePattern(std::vector<int64_t>(pattern.begin(), pattern.end()), repeat);
}

void VibrationController::Cancel() { Device::CancelVibration(); }
