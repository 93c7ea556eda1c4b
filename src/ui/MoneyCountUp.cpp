/*
 * Interpolates the shown amount and turns its rise into whole dollars, widening before it
 * subtracts so that far-apart ints cannot overflow.
 */
#include "ui/MoneyCountUp.h"

#include "platform/core/Math.h"

#include <algorithm>

int64_t MoneyCountUp::Shown(int start, int end, float elapsed) {
    const double share = Math::Clamp01(elapsed / kCountTime);
    return static_cast<int64_t>(start + (static_cast<double>(end) - start) * share);
}

int MoneyCountUp::Dollars(int from, int to) {
    // A rise of 90 gives 90 / 20 = 4, the remainder dropped.
    return static_cast<int>(std::max<int64_t>(0, (int64_t{to} - from) / kMoneyPerDollar));
}
