#pragma once

#include "platform/tween/EaseType.h"

#include <optional>
#include <string_view>

// The easing curves. Progress t runs 0 ... 1; the result is 0 at the start and 1 at the end,
// except where the curve overshoots (back, elastic, spring) or returns home (punch).
struct Ease {
    static float Evaluate(EaseType type, float t);
    static float Evaluate(EaseType type, float start, float end, float t) {
        return start + (end - start) * Evaluate(type, t);
    }
    // A decaying shake that starts and ends at 0 and peaks near `amplitude`.
    static float Punch(float amplitude, float t);

    // Names as level data and option tables spell them, matched case-insensitively.
    static std::optional<EaseType> FromName(std::string_view name);
    static std::optional<EaseType> FromNumber(int number);
    static std::string_view Name(EaseType type);
};
