/*
 * Steers the rocket through three stages: PathFollower carries it along the route, Update takes
 * over and homes in once the target is near, and a touch on a bot starts DestroyCar. That routine
 * throws the target up, hides the rocket, waits, puts the target behind the player and only then
 * destroys the rocket. The exploding_ flag keeps the stages apart: once it is set, Update and
 * further touches do nothing.
 */
#include "track/RocketController.h"

#include "sound/GameSounds.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/Finish.h"
#include "race/GameConstants.h"
#include "track/PathFollower.h"
#include "tracking/CarCpManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
void PlaceBody(Transform& car, const Vector3& position, const Quaternion& rotation) {
    // A car with a rigid body has body and transform set to the same pose, and its speed cleared
    // so the throw does not carry on from the new place.
    if (auto* body = car.sceneObject().GetComponent<Rigidbody>()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
        body->SetVelocity(Vector3::zero);
    }
    car.SetPositionAndRotation(position, rotation);
}

// Whether the segment from `from` to `to` meets the box: the rocket moves metres a frame, more
// than the finish line's depth.
bool SegmentMeetsBox(const Vector3& from, const Vector3& to, const Bounds& box) {
    const float starts[3] = {from.x, from.y, from.z};
    const float ends[3] = {to.x, to.y, to.z};
    // The part of the move inside the box on the axes checked so far, as shares of the segment: 0
    // is `from`, 1 is `to`. Starting with 0 and 1 leaves out hits on the line beyond either end.
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = starts[axis];
        const float along = ends[axis] - start;
        // With almost no movement on this axis the division below would blow up; the start alone
        // decides whether the segment lies between these two sides.
        if (std::abs(along) < 1e-6f) {
            if (start < box.min[axis] || start > box.max[axis]) return false;
            continue;
        }
        // Going from 0 to 4 through a box at 1 to 2 gives 0.25 and 0.5. Going from 4 to 0 gives
        // 0.75 and 0.5, which the swap puts in order.
        float near = (box.min[axis] - start) / along;
        float far = (box.max[axis] - start) / along;
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

// The collider may sit on a child of the car, so the tag is also looked for on the object that
// holds the rigid body.
bool IsBot(const Collider& collider) {
    if (collider.sceneObject().CompareTag(Tag::kBot)) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && body->sceneObject().CompareTag(Tag::kBot);
}
}  // namespace

void RocketController::Start() {
    // Looked up once, so `target` has to be set before Start runs.
    if (target) targetCp = target->sceneObject().GetComponent<CarCpManager>();
    tracker = sceneObject().GetComponent<PathFollower>();
    GameSounds::RocketLaunch(transform().position());
}

void RocketController::Update() {
    // The finish and target checks below destroy the rocket, which would end the wait before the
    // target is put back.
    if (exploding_) return;
    // Both are trigger volumes without rigid bodies, which raise no contact with each other: the
    // rocket looks for the line itself.
    const Vector3 now = transform().position();
    // The first update only records a position, as there is no earlier one to draw a segment from.
    const bool moved = flying_;
    const Vector3 before = std::exchange(lastPosition_, now);
    flying_ = true;
    if (moved && PassedFinish(before, now)) {
        Destroy(&sceneObject());
        return;
    }
    if (!targetCp || !target) return;
    if (!targetCp->isTarget) {
        Destroy(&sceneObject());
        return;
    }
    Transform& self = transform();
    const Vector3 aim = target->position();
    // Nothing here sets followPath again, so homing goes on even if the target pulls away beyond
    // distanceToTarget.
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

bool RocketController::PassedFinish(const Vector3& from, const Vector3& to) {
    const Finish* finish = Finish::instance.get();
    const auto* line = finish ? finish->sceneObject().GetComponent<Collider>() : nullptr;
    return line && line->enabled() && SegmentMeetsBox(from, to, line->bounds());
}

Routine RocketController::DestroyCar() {
    // The same car is thrown and put back, even if `target` is changed during the wait.
    const Ref<Transform> hit = target;
    if (!hit) co_return;
    if (explosionEffect) Instantiate(*explosionEffect, hit->position(), explosionEffect->transform().rotation());
    GameSounds::Explosion(hit->position());
    if (auto* body = hit->sceneObject().GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero);
        body->AddForce(Vector3::up * force, ForceUnit::Impulse);
    }
    // The whole rocket goes, body, nose and smoke; only its routine waits on.
    Transform& self = transform();
    for (size_t i = 0; i < self.childCount(); ++i) self.GetChild(i).sceneObject().SetActive(false);
    if (tracker) tracker->followPath = false;
    if (auto* capsule = sceneObject().GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    co_await WaitSeconds{kPutBackDelay};
    // Checked after the wait, since either car may have gone in the meantime.
    if (hit && player) {
        // With an offset of 6 and the player at z = 100 facing +z, the car lands at z = 94.
        PlaceBody(*hit, player->position() - player->forward() * offsetBehindPlayer, player->rotation());
        auto* hitTracker = hit->sceneObject().GetComponent<WaypointProgressTracker>();
        const auto* playerTracker = player->sceneObject().GetComponent<WaypointProgressTracker>();
        // The car takes over the player's progress too, so its tracker goes on from the new place
        // on the route and not from where it was hit.
        if (hitTracker && playerTracker) hitTracker->progressDistance = playerTracker->progressDistance;
    }
    Destroy(&sceneObject());
}
