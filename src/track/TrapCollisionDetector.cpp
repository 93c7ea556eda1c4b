/*
 * Starts a timed routine on each collision with a trap and stops them all on disabling.
 */
#include "track/TrapCollisionDetector.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collision.h"
#include "race/GameConstants.h"

namespace {
constexpr float kGlowSeconds = 2.5f;
}  // namespace

void TrapCollisionDetector::OnCollisionEnter(Collision& collision) {
    const SceneObject* other = collision.sceneObject();
    // Repeats are not held back: two hits within 2.5 s leave two waits running side by side.
    if (other && other->CompareTag(Tag::kTrap)) StartRoutine(MeshGlow());
}

void TrapCollisionDetector::OnDisable() {
    StopAllRoutines();
}

Routine TrapCollisionDetector::MeshGlow() {
    co_await WaitSeconds{kGlowSeconds};
}
