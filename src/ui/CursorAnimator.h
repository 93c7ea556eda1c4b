#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class InterfaceRect;

// A pointer that glides `length` sideways and back, pausing at each end, while it is shown.
// The first leg goes against the sign `length` is given.
class CursorAnimator final : public Behaviour<CursorAnimator> {
public:
    float length = 0.0f;
    Ref<InterfaceRect> rect;

    // Reference pixels per second, and the pause before each leg.
    static constexpr float kSpeed = 100.0f;
    static constexpr float kPause = 1.0f;

    void OnEnable() override;
    void StartAnimation();
    void MovePosition(const Vector2& position);
    void RemapReferences(const CloneMap& map) override;
};
