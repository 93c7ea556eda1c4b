#pragma once

#include <functional>

// Which level comes next, as the save counts it: the fifteen levels in order once, then each
// drawn at random (possibly the same one again) and either way round, while the count goes on.
class LevelProgression {
public:
    // The save's counters: the build index of the level to play, the number of the level being
    // played (1-based, the level number shown) and the direction, stored but not raced.
    struct Level {
        int lvlIndex;
        int lvlCount;
        bool reversed;
    };
    // A whole number from `min` up to, not including, `maxExclusive`: the run's seeded generator
    // unless a caller brings its own.
    using Draw = std::function<int(int min, int maxExclusive)>;

    // The level played as number `lvlCount` is one of the first pass, in order, not a drawn one.
    static bool InOrder(int lvlCount);
    // From the fifteenth level on, the next one is drawn.
    static bool DrawsAtRandom(int lvlCount);
    // The level after the one at `lvlIndex`, `lvlCount`. A drawn level takes two draws, the level
    // and then its direction (0 reversed, 1 not).
    static Level Next(int lvlIndex, int lvlCount, const Draw& draw = RunDraw);

private:
    static int RunDraw(int min, int maxExclusive);
};
