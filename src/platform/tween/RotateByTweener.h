#pragma once

#include "platform/tween/Tweener.h"

#include <memory>

// Spins an object about its own axes by whole turns ("x", "y", "z" or "amount"; 1 = 360°).
class RotateByTweener final : public Tweener {
public:
    // Null, with the fault logged, when the options give no amount.
    static std::unique_ptr<RotateByTweener> Create(SceneObject& target, const TweenArgs& args);

    RotateByTweener(SceneObject& target, const TweenArgs& args, const Vector3& turns);

protected:
    void Capture() override { start_ = transform().localRotation(); }
    void Apply(float progress) override;
    float Span() const override;

private:
    Vector3 degrees_;
    Quaternion start_;
};
