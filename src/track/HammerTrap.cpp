/*
 * Plays one drop and one lift as tweens, with a pause after each, then restarts the pass through
 * TrapCycle.
 */
#include "track/HammerTrap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kMoveTime = 2.5f;
}  // namespace

Routine HammerTrap::Cycle() {
    MoveBy(-length, "easeInElastic");
    co_await WaitSeconds{secondsTillNextExecute};
    MoveBy(length, "easeInBack");
    co_await WaitSeconds{secondsTillNextExecute};
    // With a pause of 3 s, a pass lasts 6 s before this point.
    Restart();
}

void HammerTrap::MoveBy(float rise, const char* ease) {
    const Vector3 target = transform().position() + Vector3::up * rise;
    Tween::MoveTo(sceneObject(), {{"position", target}, {"time", kMoveTime}, {"easetype", ease}});
}
