/*
 * Starts one looping rotation tween on enabling, with the chosen axis as the tween's argument key.
 */
#include "track/RotatingTrap.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"

namespace {
const char* AxisKey(RotatingTrap::RotationVector axis) {
    switch (axis) {
        case RotatingTrap::x: return "x";
        case RotatingTrap::y: return "y";
        case RotatingTrap::z: return "z";
    }
    // Reached only by a value outside the enum, which then counts as x.
    return "x";
}
}  // namespace

void RotatingTrap::OnEnable() {
    // A rotatingAngle of 0.25 gives a quarter turn, 90 degrees, per step.
    Tween::RotateBy(sceneObject(), {{AxisKey(rotationVector), rotatingAngle},
                                   {"time", rotateTime},
                                   {"easetype", type},
                                   {"looptype", LoopType::loop}});
}
