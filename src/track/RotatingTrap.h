#pragma once

#include "platform/core/Component.h"
#include "platform/tween/EaseType.h"

// A body that turns about one of its own axes for ever: each step turns it `rotatingAngle`
// whole turns in `rotateTime`, then it jumps back to where the step began and plays again.
// The endless turn belongs to the tweens once started, so disabling leaves it running;
// enabling again issues it anew from the body's pose then.
class RotatingTrap final : public Behaviour<RotatingTrap> {
public:
    enum RotationVector { x, y, z };

    float rotateTime = 3.0f;
    EaseType type = EaseType::easeInQuad;
    RotationVector rotationVector = x;
    float rotatingAngle = 1.0f;

    void OnEnable() override;
};
