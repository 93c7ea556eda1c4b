#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/IFadeable.h"

class SceneObject;

// Fades, locks or lets the pointer through a whole branch of the interface at once.
// Groups stack down the hierarchy until one ignores its parents.
class CanvasGroup final : public Behaviour<CanvasGroup>, public IFadeable {
public:
    // Off: buttons below do not react.
    bool interactable = true;
    // Off: the pointer passes through everything below to what lies behind.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Multiplies the opacity of everything below.
    float alpha() const override { return alpha_; }
    void SetAlpha(float value) override { alpha_ = Math::Clamp01(value); }

    // Whether the enabled groups on the object and above it let its buttons react.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float alpha_ = 1.0f;
};
