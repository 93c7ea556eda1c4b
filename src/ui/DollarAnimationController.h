#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class InterfaceRect;

// One flying dollar of the money count: after `delay` it flies to the top of the screen and
// vanishes there.
class DollarAnimationController final : public Behaviour<DollarAnimationController> {
public:
    Ref<InterfaceRect> rect;
    float delay = 0.0f;
    Vector2 moveTo{-100.0f, 780.0f};

    // Reference pixels per second.
    static constexpr int kSpeed = 1500;

    void PlayAnim();
    void MoveMoney(const Vector2& position);
    void DestroyObj();
    void RemapReferences(const CloneMap& map) override;
};
