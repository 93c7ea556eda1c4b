#pragma once

#include <cstdint>
#include <vector>

// The phone's vibrator, for bump feedback. Every phone the game ships to has one, so callers
// need not ask first. Times are 64-bit, as the vibrator service takes them, whatever size
// `long` has on the device.
class VibrationController {
public:
    VibrationController() = delete;

    static void Vibrate(int64_t milliseconds);
    // Android's pattern: alternating off and on times in milliseconds, starting with off;
    // `repeat` is the index to loop back to, -1 to play once.
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }
};
