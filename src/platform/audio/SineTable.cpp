/*
 * Fills a table with one turn of the sine at start-up and answers by drawing a straight line
 * between neighbouring entries.
 */
#include "platform/audio/SineTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int kSize = 4096;

// The one entry beyond kSize closes the turn, so kTable[i + 1] exists for the last i too.
std::array<float, kSize + 1> Build() {
    std::array<float, kSize + 1> table{};
    for (int i = 0; i <= kSize; ++i) table[i] = static_cast<float>(std::sin(6.283185307179586 * i / kSize));
    return table;
}

const std::array<float, kSize + 1> kTable = Build();
}  // namespace

float SineTable::Turn(float turns) {
    float at = (turns - std::floor(turns)) * kSize;
    // A tiny negative turn can round up to exactly kSize; the limit then gives the last interval
    // with `at` at 1.
    const int i = std::min(static_cast<int>(at), kSize - 1);
    at -= static_cast<float>(i);
    return kTable[i] + (kTable[i + 1] - kTable[i]) * at;
}
