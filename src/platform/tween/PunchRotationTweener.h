#pragma once

#include "platform/tween/Tweener.h"

#include <memory>

// Jolts an object about its own axes by up to "amount" degrees and lets it shake back to
// where it started. The punch curve is its own: "easetype" does not apply.
class PunchRotationTweener final : public Tweener {
public:
    // Null, with the fault logged, when the options give no amount.
    static std::unique_ptr<PunchRotationTweener> Create(SceneObject& target, const TweenArgs& args);

    PunchRotationTweener(SceneObject& target, const TweenArgs& args, const Vector3& degrees);

protected:
    void Capture() override { start_ = transform().localRotation(); }
    void Apply(float progress) override;
    // A punch ends where it began: a speed has no distance to cover.
    float Span() const override { return -1.0f; }

private:
    Vector3 degrees_;
    Quaternion start_;
};
