#pragma once

#include "platform/core/Math.h"

#include <cstdint>

// The run's one random generator: the same seed and the same input give the same race.
struct Random {
    static void InitState(uint64_t seed);
    // min inclusive, max exclusive; returns min when max <= min.
    static int Range(int min, int maxExclusive);
    // Both ends inclusive.
    static float Range(float min, float max);
    static float value();
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                          float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1);

    static uint64_t NextBits();
};
