#pragma once

#include <cstdint>

// The place screen's money counting up: the amount shown a while into the count, and how many
// dollars fly for the difference.
class MoneyCountUp {
public:
    static constexpr int kMoneyPerDollar = 20;
    // Seconds of game time the count takes.
    static constexpr float kCountTime = 1.0f;

    // The amount shown `elapsed` seconds into counting from `start` to `end`, truncated toward
    // zero; `end` once the count is over.
    static int64_t Shown(int start, int end, float elapsed);
    // One dollar per kMoneyPerDollar the count rises by; none when it does not rise.
    static int Dollars(int from, int to);
};
