#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Balances stop at the ends of their range rather than wrapping round to the other sign
// (a hand-edited file near the limit must not turn a rich player broke, nor trap).
inline int32_t SaturatedAdd(int32_t balance, int64_t change) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(int64_t{balance} + change, lo, hi));
}
