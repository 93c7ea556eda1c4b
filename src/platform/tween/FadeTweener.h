#pragma once

#include "platform/tween/Tweener.h"

#include <memory>
#include <utility>
#include <vector>

// Fades every IFadeable component on an object (and, unless "includechildren" is false, on
// its active children) from its own opacity to "alpha".
class FadeTweener final : public Tweener {
public:
    // Null, with the fault logged, when the options give no alpha.
    static std::unique_ptr<FadeTweener> Create(SceneObject& target, const TweenArgs& args);

    FadeTweener(SceneObject& target, const TweenArgs& args, float alpha);

protected:
    void Capture() override;
    void Apply(float progress) override;
    float Span() const override;

private:
    float alpha_;
    bool includeChildren_ = true;
    // Each faded component with the opacity it started from.
    std::vector<std::pair<Ref<Component>, float>> faded_;
};
