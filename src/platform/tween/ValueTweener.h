#pragma once

#include "platform/tween/Tweener.h"

#include <memory>

// Plays a 2D value from "from" to "to" and hands it to the "onupdate" callback each frame;
// the object only carries the tween (and ends it by going away).
class ValueTweener final : public Tweener {
public:
    // Null, with the fault logged, when "from" or "to" is missing.
    static std::unique_ptr<ValueTweener> Create(SceneObject& target, const TweenArgs& args);

    ValueTweener(SceneObject& target, const TweenArgs& args, const Vector2& from, const Vector2& to);

protected:
    void Capture() override {}
    void Apply(float progress) override;
    float Span() const override { return glm::distance(glm::vec2(from_), glm::vec2(to_)); }
    void NotifyUpdate() override;

private:
    Vector2 from_;
    Vector2 to_;
    Vector2 current_;
};
