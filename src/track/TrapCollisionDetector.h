#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// On a car: a physical collision with a body tagged "Trap" runs MeshGlow, 2.5 s long.
class TrapCollisionDetector final : public Behaviour<TrapCollisionDetector> {
public:
    void OnCollisionEnter(Collision& collision) override;
    void OnDisable() override;

private:
    Routine MeshGlow();
};
