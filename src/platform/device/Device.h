#pragma once

#include "platform/device/VibrationCall.h"

#include <cstdint>
#include <functional>
#include <vector>

// The phone's vibrator. On the desktop a connected game controller rumbles instead; without
// one the request is only logged.
struct Device {
    static void Vibrate(int64_t milliseconds);
    // Android's pattern: alternating off and on times in milliseconds, starting with off.
    // `repeat` is the index to loop back to, -1 to play once.
    static void VibratePattern(const std::vector<int64_t>& pattern, int repeat);
    static void CancelVibration();

    // Receives every request instead of the controller and the log; an empty function restores them.
    static void SetVibrationHookForTests(std::function<void(const VibrationCall&)> hook);
};
