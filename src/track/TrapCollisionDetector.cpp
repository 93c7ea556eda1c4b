#include "track/TrapCollisionDetector.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collision.h"

namespace {
constexpr const char* kTrapTag = "Trap";
constexpr float kGlowSeconds = 2.5f;
}  // namespace

void TrapCollisionDetector::OnCollisionEnter(Collision& collision) {
    const SceneObject* other = collision.sceneObject();
    if (other && other->CompareTag(kTrapTag)) StartCoroutine(MeshGlow());
}

void TrapCollisionDetector::OnDisable() {
    StopAllCoroutines();
}

Routine TrapCollisionDetector::MeshGlow() {
    co_await WaitForSeconds{kGlowSeconds};
}
