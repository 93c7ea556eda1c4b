#pragma once

#include "platform/tween/Tweener.h"

#include <memory>
#include <optional>

// Turns an object to Euler angles (degrees) or to a transform's orientation, each axis the
// short way round, so overshooting curves swing past the target and settle back.
class RotateToTweener final : public Tweener {
public:
    // Null, with the fault logged, when the options name no rotation.
    static std::unique_ptr<RotateToTweener> Create(SceneObject& target, const TweenArgs& args);

    RotateToTweener(SceneObject& target, const TweenArgs& args);

protected:
    void Capture() override;
    void Apply(float progress) override;
    float Span() const override;

private:
    bool local_ = false;
    std::optional<Vector3> eulers_;
    Ref<Transform> orientationOf_;
    Vector3 from_;
    Vector3 turn_;
};
