#pragma once

#include "track/TrapCycle.h"

// A weight that drops `length` and rises by as much, each move 2.5 s from wherever the body
// is when it starts. A pause under 2.5 s takes each move over part-way, so the weight drifts.
// Exactly 2.5 s is not enough either: a drop begun between frames (as the level loads) gets
// its last step in the frame the lift is issued, after the lift, so the weight stays a little
// above its height. Levels use 3 s.
class HammerTrap final : public Behaviour<HammerTrap, TrapCycle> {
public:
    // Pause after each move is issued before the next one.
    float secondsTillNextExecute = 0.0f;
    float length = 0.0f;

protected:
    Routine Cycle() override;

private:
    void MoveBy(float rise, const char* ease);
};
