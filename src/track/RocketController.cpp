/*
 * Steers a rocket in two stages that share the PathFollower: while followPath is true that
 * component moves the object, and once Update clears it this one homes in at the same speed. A
 * trigger touch with a bot starts DestroyCar, which acts on the target, waits, puts it back and
 * finally destroys the rocket.
 */
#include "track/RocketController.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/GameConstants.h"
#include "track/PathFollower.h"
#include "tracking/CarCpManager.h"

namespace {
// Gives the Rigidbody, if there is one, and the Transform the same pose. Zeroing the velocity
// stops the earlier throw from carrying on after the move.
void PlaceBody(Transform& car, const Vector3& position, const Quaternion& rotation) {
    if (auto* body = car.sceneObject().GetComponent<Rigidbody>()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
        body->SetVelocity(Vector3::zero);
    }
    car.SetPositionAndRotation(position, rotation);
}

// The tag may sit on the collider's own object or on the body it is attached to, so both are
// tried.
bool IsBot(const Collider& collider) {
    if (collider.sceneObject().CompareTag(Tag::kBot)) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && body->sceneObject().CompareTag(Tag::kBot);
}
}  // namespace

void RocketController::Start() {
    // Looked up once, so target has to be set before Start for Update to find a targetCp.
    if (target) targetCp = target->sceneObject().GetComponent<CarCpManager>();
    tracker = sceneObject().GetComponent<PathFollower>();
}

void RocketController::Update() {
    if (!targetCp || !target) return;
    if (!targetCp->isTarget) {
        Destroy(&sceneObject());
        return;
    }
    Transform& self = transform();
    const Vector3 aim = target->position();
    // With the default of 5, a gap of 4.9 starts the homing in this same frame. Nothing here sets
    // followPath back, so a target that pulls away is still chased directly.
    if (tracker && Vector3::Distance(self.position(), aim) < distanceToTarget) tracker->followPath = false;
    if (!tracker || tracker->followPath) return;
    self.SetPosition(Vector3::MoveTowards(self.position(), aim, tracker->speed * Time::deltaTime));
    self.LookAt(aim);
}

void RocketController::OnTriggerEnter(Collider& other) {
    // Without a target there is nothing to blow up; one explosion per rocket.
    if (exploding_ || !target || !IsBot(other)) return;
    exploding_ = true;
    StartRoutine(DestroyCar());
}

Routine RocketController::DestroyCar() {
    // Held locally so the car put back after the wait is the one that was hit.
    const Ref<Transform> hit = target;
    if (!hit) co_return;
    if (explosionEffect) Instantiate(*explosionEffect, hit->position(), explosionEffect->transform().rotation());
    if (auto* body = hit->sceneObject().GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero);
        body->AddForce(Vector3::up * force, ForceMode::Impulse);
    }
    // Hidden and made untouchable rather than destroyed, because this routine still has to run on
    // the rocket after the wait.
    if (auto* mesh = sceneObject().GetComponentInChildren<MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* capsule = sceneObject().GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    co_await WaitSeconds{kPutBackDelay};
    // Either car may have gone during the wait.
    if (hit && player) {
        PlaceBody(*hit, player->position() - player->forward() * offsetBehindPlayer, player->rotation());
        auto* hitTracker = hit->sceneObject().GetComponent<WaypointProgressTracker>();
        const auto* playerTracker = player->sceneObject().GetComponent<WaypointProgressTracker>();
        // Route progress is copied too, so the car's tracker agrees with its new place near the
        // player.
        if (hitTracker && playerTracker) hitTracker->progressDistance = playerTracker->progressDistance;
    }
    Destroy(&sceneObject());
}
