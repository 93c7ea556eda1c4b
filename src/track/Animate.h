#pragma once

#include "platform/core/Component.h"

// Scenery that answers a tap: it jolts and fades out, staying in the scene unseen. A tap reaches
// it through a ray from the main camera against its collider, unless the interface took it.
class Animate final : public Behaviour<Animate> {
public:
    static constexpr float kPunchTime = 0.5f;
    static constexpr float kFadeTime = 1.0f;

    void Update() override;
    // What a tap on the object does.
    void OnTapped();

private:
    bool IsTapped() const;
};
