/*
 * Runs the shield as a pair of steps: Begin changes the player's layers and creates the look, and
 * End changes the layers again and destroys that look. `look_` carries the created object from one
 * to the other.
 */
#include "race/ShieldRun.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "race/GameConstants.h"
#include "track/ShieldScript.h"

namespace {
// The car, its children and their children: deeper parts keep their layer.
void SetLayerTwoDeep(SceneObject& root, int layer) {
    root.SetLayer(layer);
    Transform& t = root.transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        child.sceneObject().SetLayer(layer);
        for (size_t j = 0; j < child.childCount(); ++j) child.GetChild(j).sceneObject().SetLayer(layer);
    }
}
}  // namespace

ShieldRun::ShieldRun(Ref<SceneObject> player, Ref<SceneObject> shieldTemplate, Ref<Transform> car)
    : player_(std::move(player)), shieldTemplate_(std::move(shieldTemplate)), car_(std::move(car)) {}

void ShieldRun::Begin() {
    if (player_) SetLayerTwoDeep(*player_, PhysicsLayer::kShield);
    // The layer change above stands even when the look cannot be made.
    if (!shieldTemplate_ || !car_) return;
    look_ = Instantiate(*shieldTemplate_, car_->position(), Quaternion::identity);
    if (auto* look = look_->GetComponent<ShieldScript>()) look->target = car_;
}

void ShieldRun::End() {
    if (player_) SetLayerTwoDeep(*player_, PhysicsLayer::kShieldLeaving);
    // `look_` is still empty if Begin found no template or no car.
    if (look_) Destroy(look_.get());
    Debug::Log("ok");
}
