#pragma once

#include "platform/tween/EaseType.h"
#include "track/TrapCycle.h"

// A block that slides `length` along its own left, then its right, each slide 10 s long but
// taken over by the next after the pause. Every target is reckoned from where the block is
// then, so it swings about a point set by the easing and the timing, not about its start.
class SlidingTrap final : public Behaviour<SlidingTrap, TrapCycle> {
public:
    // Pause after each slide is issued before the next one.
    float secondsTillNextExecute = 3.0f;
    EaseType type = EaseType::easeInQuad;
    float length = 0.0f;

protected:
    Routine Cycle() override;

private:
    void SlideRight(float distance);
};
