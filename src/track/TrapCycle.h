#pragma once

#include "platform/core/Component.h"

// The shared life of a trap whose motion is one endless routine: it starts when enabled,
// stops wherever it is when disabled, and each pass hands over to a fresh one.
class TrapCycle : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    // One pass of the motion; ends by calling Restart.
    virtual Routine Cycle() = 0;
    // Stops every routine of this component, this pass included, and starts the next pass.
    void Restart();
};
