/*
 * Launches a copy of the rocket template at the player's pose and gives it a target, the player's
 * transform and a starting progress on the route. Begin gets the target from ClosestEnemy, which
 * flattens the scene objects into plain records for RocketTarget::Choose. Distances are measured
 * from the point given at construction, not from where the car is at launch.
 */
#include "race/RocketShot.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/GameConstants.h"
#include "race/RocketTarget.h"
#include "track/PathFollower.h"
#include "track/RocketController.h"
#include "tracking/CarCpManager.h"

RocketShot::RocketShot(Ref<SceneObject> rocketTemplate, Ref<SceneObject> player, std::vector<Ref<SceneObject>> cars,
                       const Vector3& from)
    : rocketTemplate_(std::move(rocketTemplate)), player_(std::move(player)), cars_(std::move(cars)), from_(from) {}

void RocketShot::Begin() {
    if (!rocketTemplate_ || !player_) {
        Debug::LogError("RocketShot: no rocket template or no player car; the rocket is not launched");
        return;
    }
    const Transform& player = player_->transform();
    SceneObject* rocket = Instantiate(*rocketTemplate_, player.position(), player.rotation());
    if (auto* controller = rocket->GetComponent<RocketController>()) {
        // The target is null when no bot qualifies; the rocket is launched all the same.
        controller->target = ClosestEnemy(cars_, *player_, from_);
        controller->player = &player_->transform();
    }
    auto* follower = rocket->GetComponent<PathFollower>();
    const auto* tracker = player_->GetComponent<WaypointProgressTracker>();
    // Without this copy the rocket would keep the progress it was created with instead of the
    // car's.
    if (follower && tracker) follower->progressDistance = tracker->progressDistance;
}

Ref<Transform> RocketShot::ClosestEnemy(const std::vector<Ref<SceneObject>>& enemies, const SceneObject& player,
                                        const Vector3& from) {
    const auto* playerTracker = player.GetComponent<WaypointProgressTracker>();
    std::vector<RocketTarget::Car> cars;
    cars.reserve(enemies.size());
    for (const Ref<SceneObject>& enemy : enemies) {
        const auto* cp = enemy ? enemy->GetComponent<CarCpManager>() : nullptr;
        const auto* tracker = enemy ? enemy->GetComponent<WaypointProgressTracker>() : nullptr;
        // A null enemy gets a record too, so that the chosen index fits `enemies`; its false `bot`
        // keeps it from being picked.
        cars.push_back({enemy && enemy->CompareTag(Tag::kBot), cp && tracker && cp->isTarget,
                        tracker ? tracker->progressDistance : 0.0f,
                        enemy ? enemy->transform().position() : Vector3{}});
    }
    const int chosen = RocketTarget::Choose(cars, playerTracker ? playerTracker->progressDistance : 0.0f, from);
    return chosen < 0 ? nullptr : &enemies[chosen]->transform();
}
