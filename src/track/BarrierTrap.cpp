/*
 * Swings the boom up and down in an endless cycle, calling Restart after each pass.
 */
#include "track/BarrierTrap.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace {
// No "time": each tilt takes the tweens' default second.
TweenArgs Tilt(const Vector3& eulers) {
    return {{"rotation", eulers}, {"islocal", true}, {"easetype", "easeInOutExpo"}};
}
}  // namespace

Routine BarrierTrap::Cycle() {
    Tween::RotateTo(sceneObject(), Tilt({0.0f, 0.0f, 45.0f}));
    // Counted from the tilt's start, so under one second the next tilt begins before this one
    // ends.
    co_await WaitSeconds{secondsTillNextExecute};
    Tween::RotateTo(sceneObject(), Tilt(Vector3::zero));
    co_await WaitSeconds{secondsTillNextExecute};
    Restart();
}
