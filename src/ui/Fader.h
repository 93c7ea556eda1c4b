#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class CanvasGroup;

// Fades a group in every time its object is shown, and keeps it untappable until the fade is
// over, so a panel's buttons cannot be hit before the player has seen them.
class Fader final : public Behaviour<Fader> {
public:
    // Scene data carries it, but the wait is always kWait: the screens were timed to that.
    float delay = 2.0f;
    Ref<CanvasGroup> canvasGroup1;

    static constexpr float kWait = 2.0f;
    static constexpr float kFadeTime = 0.5f;

    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Routine FadeIn();
};
