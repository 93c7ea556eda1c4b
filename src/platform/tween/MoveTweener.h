#pragma once

#include "platform/tween/Tweener.h"

#include <memory>
#include <optional>

// Moves an object to a point or to where a transform is when the move begins, optionally
// turning it to face a point or a transform on the way.
class MoveTweener final : public Tweener {
public:
    // Null, with the fault logged, when the options name no destination.
    static std::unique_ptr<MoveTweener> Create(SceneObject& target, const TweenArgs& args);

    MoveTweener(SceneObject& target, const TweenArgs& args);

protected:
    void Capture() override;
    void Apply(float progress) override;
    float Span() const override { return Vector3::Distance(from_, to_); }

private:
    void Face(const Vector3& position);

    bool local_ = false;
    std::optional<Vector3> destination_;
    Ref<Transform> destinationTransform_;
    std::optional<Vector3> lookPoint_;
    Ref<Transform> lookTransform_;
    float lookTime_ = 0.0f;
    Vector3 from_;
    Vector3 to_;
    Quaternion startRotation_;
};
