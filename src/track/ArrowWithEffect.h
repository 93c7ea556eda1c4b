#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

class MeshRenderer;

// A chasing light over a row of arrow signs: every kStepTime one more arrow along the row is lit
// and the others go back to normal.
class ArrowWithEffect final : public Behaviour<ArrowWithEffect> {
public:
    std::vector<Ref<MeshRenderer>> arrows;  // in chase order; must not be empty
    Color normal;
    Color hilighted;
    int counter = 0;
    float timeCount = kStepTime;

    // Reset rather than carried over, so a long frame takes one step, not several.
    static constexpr float kStepTime = 0.3f;

    void Update() override;
    void RemapReferences(const CloneMap& map) override;
};
