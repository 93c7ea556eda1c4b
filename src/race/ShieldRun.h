#pragma once

#include "platform/core/Object.h"
#include "race/PowerUpEffect.h"

class SceneObject;
class Transform;

// The shield: the player's car moves onto the shield's layer, which passes through bots and
// traps, and wears the shield's look; at the end it moves onto the leaving layer, not back.
class ShieldRun : public PowerUpEffect {
public:
    // `player` is the object tagged as the player's, `car` the player's car the look stays on.
    ShieldRun(Ref<SceneObject> player, Ref<SceneObject> shieldTemplate, Ref<Transform> car);
    void Begin() override;
    void End() override;

private:
    Ref<SceneObject> player_;
    Ref<SceneObject> shieldTemplate_;
    Ref<Transform> car_;
    Ref<SceneObject> look_;
};
