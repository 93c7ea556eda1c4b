#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/InputState.h"
#include "race/GhostRun.h"
#include "vehicle/FingerSteering.h"
#include "vehicle/RouteDriving.h"

#include <optional>

class Rigidbody;
class Transform;
class VehicleController;

// The ghost of the player's best run on this level: a see-through copy of that run's car,
// kept apart from everything (it meets nothing and nothing sees it), driven from GO on by that
// run's own input through the same finger steering and route driving as the player's car, one
// recorded frame at the fixed step it was read in. It costs nothing and counts for nothing.
class GhostCar final : public Behaviour<GhostCar> {
public:
    Ref<Transform> routeTarget;
    // The level it is the best run of, for its lines in the log.
    int level = 0;
    // As the race's touch controller has it: a full drag's distance beside the route.
    float maxTurnOffset = 0.0f;
    // How see-through it is drawn, and how much more once it is close to the player's car.
    float alpha = 0.45f;
    float alphaBesidePlayer = 0.15f;
    float besidePlayerDistance = 6.0f;

    void Play(GhostRun run);
    const GhostRun& run() const { return run_; }
    // The fixed step since GO in which it reached the best run's finishing progress, once it has.
    std::optional<int64_t> reachedStep() const { return reachedStep_; }
    // How far it stood, at the end of the step the run reached the line in, from where the run did.
    std::optional<float> missAtFinish() const { return missAtFinish_; }

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ApplyFrames();
    void Measure();
    void Show();

    GhostRun run_;
    InputState input_;
    FingerSteering finger_;
    RouteDriving driving_;
    Ref<VehicleController> car_;
    Ref<Rigidbody> body_;
    bool started_ = false;
    int64_t steps_ = 0;
    size_t nextFrame_ = 0;
    size_t nextEvent_ = 0;
    std::optional<int64_t> reachedStep_;
    std::optional<float> missAtFinish_;
};
