#pragma once

#include <cstdint>
#include <vector>

// One request to the vibrator, as a test sees it.
struct VibrationCall {
    enum class Kind { Once, Pattern, Cancel };

    Kind kind = Kind::Once;
    int64_t milliseconds = 0;
    std::vector<int64_t> pattern;
    int repeat = -1;

    bool operator==(const VibrationCall&) const = default;
};
