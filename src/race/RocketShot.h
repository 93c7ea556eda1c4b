#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "race/PowerUpEffect.h"

#include <vector>

class SceneObject;
class Transform;

// The rocket: launched from the player's car onto the route where the car is, at the bot the
// target choice picks. It flies on its own; its time up changes nothing.
class RocketShot : public PowerUpEffect {
public:
    // `cars` are the race's cars; the target is chosen from them as seen from `from`.
    RocketShot(Ref<SceneObject> rocketTemplate, Ref<SceneObject> player, std::vector<Ref<SceneObject>> cars,
               const Vector3& from);
    void Begin() override;

    // The bot ahead of `player` on the route that is nearest to `from` (RocketTarget); none when
    // no bot still racing is ahead.
    static Ref<Transform> ClosestEnemy(const std::vector<Ref<SceneObject>>& enemies, const SceneObject& player,
                                       const Vector3& from);

private:
    Ref<SceneObject> rocketTemplate_;
    Ref<SceneObject> player_;
    std::vector<Ref<SceneObject>> cars_;
    Vector3 from_;
};
