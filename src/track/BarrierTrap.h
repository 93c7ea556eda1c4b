#pragma once

#include "track/TrapCycle.h"

// A boom that tilts up to 45° about its own forward axis and back down. Both targets are
// absolute local orientations, so a boom re-enabled while up may not move on its first tilt.
class BarrierTrap final : public Behaviour<BarrierTrap, TrapCycle> {
public:
    // Pause after each tilt is issued before the next one.
    float secondsTillNextExecute = 0.0f;

protected:
    Routine Cycle() override;
};
