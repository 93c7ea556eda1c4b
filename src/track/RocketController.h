#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class CarCpManager;
class PathFollower;
class Transform;

// The rocket: flies the route from where the player fired it until it is within
// distanceToTarget of its target, then homes in. Touching any bot blows up the target: thrown
// up with an explosion, then two seconds later put behind the player. It vanishes without
// effect once its target has finished; with or without a target it is gone at the finish line.
class RocketController final : public Behaviour<RocketController> {
public:
    Ref<Transform> target;
    Ref<Transform> player;
    float offsetBehindPlayer = 0.0f;
    float distanceToTarget = 5.0f;
    Ref<SceneObject> explosionEffect;
    float force = 0.0f;
    Ref<CarCpManager> targetCp;
    Ref<PathFollower> tracker;

    static constexpr float kPutBackDelay = 2.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    Routine DestroyCar();

private:
    // Whether the move from `from` to `to` crossed the finish line's volume.
    static bool PassedFinish(const Vector3& from, const Vector3& to);

    bool exploding_ = false;
    bool flying_ = false;
    Vector3 lastPosition_;
};
