#include "tracking/Respawner.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/GameManager.h"
#include "tracking/CarCpManager.h"
#include "vehicle/CarPathController.h"
#include "vehicle/VibrationController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Cars, the road, the things traps are made of and the crates that cost hearts are driven into
// on purpose; anything else straight ahead means the car is stuck against the scenery. A crate
// ahead taken for scenery put the car back before it touched, so it never cost the heart.
bool BlocksTheWay(const SceneObject& hit) {
    for (const char* tag : {Tag::kBot, Tag::kPlayer, Tag::kGround, Tag::kTrap, Tag::kObstacle, Tag::kBadStuff})
        if (hit.CompareTag(tag)) return false;
    return true;
}

}  // namespace

void Respawner::Start() {
    driver_ = sceneObject().GetComponent<CarPathController>();
    isPlayer = driver_ != nullptr;
    cpManager = sceneObject().GetComponent<CarCpManager>();
    rb = sceneObject().GetComponent<Rigidbody>();
    tracker = sceneObject().GetComponent<WaypointProgressTracker>();
    if (!rb || !cpManager || !tracker) {
        Debug::LogError("Respawner on " + sceneObject().name +
                        ": the car needs a Rigidbody, a CarCpManager and a WaypointProgressTracker; it is never put back");
        SetEnabled(false);
    }
}

void Respawner::Update() {
    // A lost race stands still behind its screen.
    if (GameManager::inst && GameManager::inst->RaceStopped()) return;
    ProbeAhead();
    CheckUpsideDown();
    CheckFalling();
    CheckGettingNowhere();
}

void Respawner::ProbeAhead() {
    if (!respawnPoint) return;
    const Vector3 origin = transform().position() + Vector3(0.0f, kProbeHeight, 0.0f);
    RaycastHit hit;
    // Trigger volumes are never in the way, whatever the query setting says.
    if (Physics::Raycast(origin, transform().forward(), kProbeLength, Physics::kDefaultRaycastLayers, hit,
                         TriggerQuery::SkipTriggers) &&
        BlocksTheWay(hit.collider->sceneObject()))
        RespawnCar();
}

void Respawner::CheckUpsideDown() {
    if (!GameManager::inst || !GameManager::inst->gameStarted) return;
    Debug::LogDebug("ok");
    if (!IsUpsideDown()) {
        currentTimeToRespawn = 0.0f;
        return;
    }
    Debug::LogDebug("upside down");
    currentTimeToRespawn += Time::deltaTime;
    // Without a respawn point the time keeps adding up, so the car goes back as soon as it has one.
    if (currentTimeToRespawn > timeToRespawn && respawnPoint) {
        PutUpright();
        currentTimeToRespawn = 0.0f;
    }
}

void Respawner::CheckFalling() {
    const Transform* marker = cpManager->touchedCheckpoint.get();
    if (!marker || !respawnPoint) return;
    if (std::fabs(transform().position().y - marker->position().y) > kFallDistance) PutUpright();
}

// Nose to nose with a car turned round, or resting on an open edge too level and too still to
// count as lying over: the four checks above all pass such a car, and its race never ends.
void Respawner::CheckGettingNowhere() {
    const float progress = tracker->progressDistance;
    if (!TryingToDrive() || std::fabs(progress - progressMark_) >= kStuckHeadway) {
        // Moving on, or put back along the route: the wait starts again from here.
        progressMark_ = progress;
        stuckFor_ = 0.0f;
        return;
    }
    stuckFor_ += Time::deltaTime;
    if (stuckFor_ <= kStuckTime) return;
    Debug::LogDebug("no headway");
    stuckFor_ = 0.0f;
    RespawnCar(true);
}

// A bot always is; the player while a finger holds the screen, or turned where the car cannot
// drive on, so waiting on the road is not punished.
// Before the first touch, during a respawn and past the finish line no car is.
bool Respawner::TryingToDrive() const {
    if (!GameManager::inst || !GameManager::inst->gameStarted || rb->isKinematic()) return false;
    if (Time::time < countedUntil_) return false;
    return !isPlayer || (driver_ && driver_->m_Driving) || TurnedAway();
}

bool Respawner::TurnedAway() const {
    if (!tracker->target) return false;
    const Vector3 toRoute = Vector3::ProjectOnPlane(tracker->target->position() - transform().position(), Vector3::up);
    const Vector3 nose = Vector3::ProjectOnPlane(transform().forward(), Vector3::up);
    if (toRoute.magnitude() < kLevelHeadingMin || nose.magnitude() < kLevelHeadingMin) return false;
    return Vector3::Angle(nose, toRoute) > kTurnedAwayDegrees;
}

bool Respawner::IsUpsideDown() const { return transform().up().y < kTiltLimit && rb->speed() < kStillSpeed; }

void Respawner::PutUpright() {
    // Lifted and level like a respawn: set down exactly on the road, a car lying nose-down
    // would be put half into it and stay stuck there.
    const Vector3 place = respawnPoint->position() + Vector3(0.0f, kRespawnLift, 0.0f);
    rb->SetPosition(place);
    // The nose keeps its heading and the roll goes; a falling car keeps falling.
    Vector3 heading = Vector3::ProjectOnPlane(transform().forward(), Vector3::up);
    if (heading.magnitude() < kLevelHeadingMin) heading = Vector3::ProjectOnPlane(respawnPoint->forward(), Vector3::up);
    const Quaternion upright = Quaternion::LookRotation(heading.normalized(), Vector3::up);
    rb->SetRotation(upright);
}

void Respawner::OnTriggerEnter(Collider& other) {
    if (other.sceneObject().CompareTag(Tag::kRespawnPoint)) respawnPoint = &other.transform();
}

void Respawner::OnCollisionEnter(Collision& collision) {
    if (!enabled()) return;
    SceneObject* other = collision.sceneObject();
    if (!other) return;
    if (isPlayer && (other->CompareTag(Tag::kBot) || other->CompareTag(Tag::kBorder))) VibrationController::Vibrate(kBumpVibration);
    if (!other->CompareTag(Tag::kTrap)) return;
    if (isPlayer) {
        VibrationController::Vibrate(kBumpVibration);
        StartRoutine(LayerPause(sceneObject().layer()));
    } else if (Collider* trap = collision.collider.get()) {
        if (Collider* own = sceneObject().GetComponent<Collider>()) StartRoutine(PairPause(trap, own));
    }
    RespawnCar();
}

Routine Respawner::LayerPause(int layer) {
    SetLayerPause(layer, true);
    pausedLayers_.push_back(layer);
    co_await WaitSeconds{kTrapPause};
    // The first pause to end switches the layers back on, even under a later one still running.
    SetLayerPause(layer, false);
    if (auto it = std::find(pausedLayers_.begin(), pausedLayers_.end(), layer); it != pausedLayers_.end())
        pausedLayers_.erase(it);
}

Routine Respawner::PairPause(Ref<Collider> trap, Ref<Collider> car) {
    Physics::IgnoreCollision(*trap, *car, true);
    co_await WaitSeconds{kTrapPause};
    if (trap && car) Physics::IgnoreCollision(*trap, *car, false);
}

void Respawner::SetLayerPause(int layer, bool paused) {
    for (const int other : kPausedLayers) Physics::IgnoreLayerCollision(layer, other, paused);
}

void Respawner::OnDisable() {
    // Routines die with the car, but the layer matrix outlives it and the scene: a pause cut
    // short must not leave the next player's car passing through every trap.
    for (const int layer : pausedLayers_) SetLayerPause(layer, false);
    pausedLayers_.clear();
}

void Respawner::RespawnCar(bool wedged) {
    // A car held against a wall asks again every frame until it is put back: one respawn.
    if (Time::time >= countedUntil_) ++respawnCount;
    countedUntil_ = Time::time + kRespawnDelay;
    rb->SetVelocity(Vector3::zero);
    StartRoutine(RespawnRoutine(wedged));
}

Routine Respawner::RespawnRoutine(bool wedged) {
    rb->SetVelocity(Vector3::zero);
    PlayDeathEffect();
    co_await WaitSeconds{kRespawnDelay};
    if (GameManager::inst && GameManager::inst->RaceStopped()) co_return;
    // Read after the wait: a respawn volume driven through meanwhile counts.
    if (!respawnPoint && !wedged) co_return;
    const Vector3 from = respawnPoint ? respawnPoint->position() : transform().position();
    const Vector3 place = from + Vector3(0.0f, kRespawnLift, 0.0f);
    rb->SetPosition(place);
    if (!tracker || !tracker->target) co_return;
    const Vector3 toRoute = tracker->target->position() - transform().position();
    const Quaternion heading = Quaternion::Euler(0.0f, Quaternion::LookRotation(toRoute, Vector3::up).eulerAngles().y, 0.0f);
    rb->SetRotation(heading);
}

void Respawner::PlayDeathEffect() {
    if (deathEffect) deathEffect->Play();
}

void Respawner::RemapReferences(const CloneMap& map) { map.Remap(deathEffect); }
