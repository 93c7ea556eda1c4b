/*
 * Draws integers, floats and colours from one generator shared by the whole program. Each draw
 * goes through NextBits and advances the same state, so the order of calls decides which value
 * each caller gets. InitState restarts the sequence; without it, the sequence is that of seed 0.
 */
#include "platform/core/Random.h"

namespace {
// xoshiro256** seeded by splitmix64: fixed algorithm, so runs repeat across library versions.
struct Generator {
    uint64_t s[4];
    explicit Generator(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed) {
        for (auto& word : s) {
            // Adding the constant before mixing gives four different words even for seed 0; an
            // all-zero state would only ever produce zeros.
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator g(0);
    return g;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().Seed(seed);
}

uint64_t Random::NextBits() {
    return Gen().Next();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, since the span may not fit an int: -2000000000 to 2000000000
    // gives 4000000000.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

float Random::value() {
    // 24 random bits over [0, 1], both ends reachable.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order, and all four draws happen even when a range has
    // equal ends.
    const float h = Range(hueMin, hueMax);
    const float s = Range(saturationMin, saturationMax);
    const float v = Range(valueMin, valueMax);
    Color c = Color::HSVToRGB(h, s, v);
    c.a = Range(alphaMin, alphaMax);
    return c;
}
