#pragma once

#include "platform/tween/Tweener.h"

#include <memory>
#include <optional>

// Scales an object toward "scale" (scale-to), or sets it to "scale" and grows or shrinks it
// back to the scale it had when the tween began (scale-from).
class ScaleTweener final : public Tweener {
public:
    enum class Direction { To, From };

    // Null, with the fault logged, when the options give no scale.
    static std::unique_ptr<ScaleTweener> Create(SceneObject& target, const TweenArgs& args, Direction direction);

    ScaleTweener(SceneObject& target, const TweenArgs& args, Direction direction);

protected:
    void Capture() override;
    void Apply(float progress) override;
    float Span() const override { return Vector3::Distance(from_, to_); }

private:
    Direction direction_;
    std::optional<Vector3> scale_;
    Ref<Transform> scaleOf_;
    Vector3 from_;
    Vector3 to_;
};
