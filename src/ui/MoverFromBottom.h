#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

// The first time its object is shown, puts it at animPoint for a moment, then slides it back
// to its own place.
class MoverFromBottom final : public Behaviour<MoverFromBottom> {
public:
    Ref<Transform> animPoint;
    // Set once the slide has been started; the component's enabled() flag is a different thing.
    bool enabled = false;
    Vector3 startPos;

    static constexpr float kHoldTime = 1.5f;
    static constexpr float kSlideTime = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

    void DoStuuf();
};
