/*
 * Alternates a left and a right slide tween, with a pause after each, then restarts the pass
 * through TrapCycle.
 */
#include "track/SlidingTrap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kSlideTime = 10.0f;
}  // namespace

Routine SlidingTrap::Cycle() {
    SlideRight(-length);
    co_await WaitSeconds{secondsTillNextExecute};
    SlideRight(length);
    co_await WaitSeconds{secondsTillNextExecute};
    Restart();
}

void SlidingTrap::SlideRight(float distance) {
    const Transform& t = transform();
    // At the default pause, a slide has run 3 of its 10 s when the next target is computed.
    const Vector3 target = t.position() + t.right() * distance;
    Tween::MoveTo(sceneObject(), {{"position", target}, {"time", kSlideTime}, {"easetype", type}});
}
