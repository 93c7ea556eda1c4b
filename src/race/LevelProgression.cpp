/*
 * Works out the next level from the save's counters: in scene order while the new count fits
 * kLevelCount, by random draws after that.
 */
#include "race/LevelProgression.h"

#include "economy/SaturatedAdd.h"
#include "platform/core/Random.h"
#include "race/GameConstants.h"

bool LevelProgression::InOrder(int lvlCount) { return lvlCount <= kLevelCount; }

// Asks about the next number: with fifteen levels, 14 gives false and 15 true.
bool LevelProgression::DrawsAtRandom(int lvlCount) { return !InOrder(SaturatedAdd(lvlCount, 1)); }

LevelProgression::Level LevelProgression::Next(int lvlIndex, int lvlCount, const Draw& draw) {
    const int count = SaturatedAdd(lvlCount, 1);
    if (!DrawsAtRandom(lvlCount)) return {SceneIndex::NextInOrder(lvlIndex), count, false};
    // The draw excludes its upper bound, so the + 1 keeps the last level in reach.
    const int index = draw(SceneIndex::kFirstLevel, SceneIndex::kLastLevel + 1);
    return {index, count, draw(0, 2) == 0};
}

int LevelProgression::RunDraw(int min, int maxExclusive) { return Random::Range(min, maxExclusive); }
