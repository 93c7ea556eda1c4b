#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "race/GameConstants.h"

#include <cstdint>
#include <vector>

class CarCpManager;
class CarPathController;
class Collider;
class Rigidbody;
class WaypointProgressTracker;

// Puts a car that fell off, flipped, drove into a wall or was hit by a trap back at the last
// respawn volume it drove through. A trap hit also lets the car pass through traps for a while,
// so it is not knocked straight off again.
class Respawner : public Behaviour<Respawner> {
public:
    float ignoreTime = 3.0f;
    Ref<ParticleSystem> deathEffect;
    Ref<CarCpManager> cpManager;
    Ref<Rigidbody> rb;
    Ref<Transform> respawnPoint;
    Ref<WaypointProgressTracker> tracker;
    bool isPlayer = false;
    float timeToRespawn = 2.5f;
    float currentTimeToRespawn = 0.0f;
    // Times this car has been put back in this race, for the race's figures.
    int respawnCount = 0;

    static constexpr float kProbeHeight = 0.1f;
    static constexpr float kProbeLength = 4.0f;
    static constexpr float kTiltLimit = 0.75f;
    static constexpr float kStillSpeed = 3.0f;
    static constexpr float kFallDistance = 50.0f;
    static constexpr float kRespawnLift = 2.0f;
    // A nose whose level part is shorter than this points almost straight up or down: the car
    // then takes the respawn point's heading.
    static constexpr float kLevelHeadingMin = 0.05f;
    static constexpr float kRespawnDelay = 1.0f;
    static constexpr float kTrapPause = 9.0f;
    static constexpr int64_t kBumpVibration = 250;
    static constexpr int kPausedLayers[] = {PhysicsLayer::kPlayer, PhysicsLayer::kTrap, PhysicsLayer::kObstacle};
    // A car trying to drive that gets no further along its route than this in this many seconds
    // of game time is wedged where no other check looks, and goes back as after a trap.
    static constexpr float kStuckTime = 5.0f;
    static constexpr float kStuckHeadway = 1.0f;
    // With the respawn delay that is 6 s of game time, 4 s of real time at the race's time scale.
    // The player's car turned further than this from the way to its route, and so unable to
    // drive on, counts as trying to with no finger on the screen.
    static constexpr float kTurnedAwayDegrees = 60.0f;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;
    void RemapReferences(const CloneMap& map) override;

    void PlayDeathEffect();

private:
    void ProbeAhead();
    void CheckUpsideDown();
    void CheckFalling();
    void CheckGettingNowhere();
    bool TryingToDrive() const;
    bool TurnedAway() const;
    bool IsUpsideDown() const;
    void PutUpright();
    // `wedged`: put back for getting nowhere; before the first respawn volume such a car is
    // lifted and turned where it stands, having nowhere else to go.
    void RespawnCar(bool wedged = false);
    Routine RespawnRoutine(bool wedged);
    Routine LayerPause(int layer);
    Routine PairPause(Ref<Collider> trap, Ref<Collider> car);
    static void SetLayerPause(int layer, bool paused);

    // One entry per layer pause still running. Pair pauses need no such list: the physics
    // world forgets a collider's pairs when it leaves.
    std::vector<int> pausedLayers_;
    double countedUntil_ = 0.0;
    Ref<CarPathController> driver_;
    float stuckFor_ = 0.0f;
    float progressMark_ = 0.0f;
};
