#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/tween/Tweener.h"

#include <memory>
#include <vector>

class SceneObject;

// Runs every tween once a frame after LateUpdate, on game time, in the order they were made.
class TweenSystem final : public EngineSystem {
public:
    void AfterLateUpdate() override;

    // A tween without a delay begins at once: it reads the object's pose now.
    void Add(std::unique_ptr<Tweener> tween);
    void Stop(const SceneObject& target);
    int Count(const SceneObject& target) const;

private:
    void Begin(Tweener& tween);

    std::vector<std::unique_ptr<Tweener>> tweens_;
};
