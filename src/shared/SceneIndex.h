#pragma once

// The scenes the game loads by build index, and the race levels among them. The race and the
// save both read it; it includes nothing of the game, so the save needs nothing of the race.

namespace SceneIndex {
constexpr int kStartup = 0;
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 15;
constexpr int kGarage = 16;
constexpr int kLevelLoader = 17;
constexpr bool IsRaceLevel(int index) { return index >= kFirstLevel && index <= kLastLevel; }
// The level after `index` in the fixed order, wrapping from the last to the first; a scene
// that is not a race level is followed by the first.
constexpr int NextInOrder(int index) { return IsRaceLevel(index) && index < kLastLevel ? index + 1 : kFirstLevel; }
// The level a player who has played `lvlCount` - 1 levels in order stands at.
constexpr int LevelAfterCount(int lvlCount) {
    return lvlCount < 1 ? kFirstLevel : kFirstLevel + (lvlCount - 1) % (kLastLevel - kFirstLevel + 1);
}
}  // namespace SceneIndex

// The race levels, played in order once and then drawn at random.
constexpr int kLevelCount = SceneIndex::kLastLevel - SceneIndex::kFirstLevel + 1;
