#include "ui/GotMoneyCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
const bool kStaticsReset = Engine::AddResetHook([] {
    GotMoneyCounter::instance = {};
});
}  // namespace

void GotMoneyCounter::Awake() {
    if (instance) {
        // Not kept across scenes: keeping moves the whole hierarchy, and only this object goes.
        Destroy(&sceneObject());
        return;
    }
    instance = this;
    KeepAcrossScenes(sceneObject());
}
