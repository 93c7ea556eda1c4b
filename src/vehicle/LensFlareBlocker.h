#pragma once

#include "platform/core/Component.h"

// Makes every ray and physics query in the race pass through trigger volumes (checkpoints, the
// finish line, pickups), so they never stand in for solid scenery.
class LensFlareBlocker final : public Behaviour<LensFlareBlocker> {
public:
    void Start() override;
};
