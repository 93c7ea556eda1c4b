#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace UI {
class Image;
}

// What a lost heart looks like on the race screen: its icon swells and fades away, and the
// screen's edges flash red, so a bump that cost a heart is never missed, even the last one
// under the level-failed screen.
class HeartLossEffect final : public Behaviour<HeartLossEffect> {
public:
    // A red frame over the whole screen, hidden between flashes; it never takes the pointer.
    Ref<UI::Image> edgeFlash;

    static constexpr float kBurstTime = 0.5f;
    static constexpr float kBurstScale = 1.8f;
    static constexpr float kFlashTime = 0.6f;
    static constexpr float kFlashAlpha = 0.9f;

    // `heart` bursts and is then hidden.
    void Play(UI::Image& heart);
    void RemapReferences(const CloneMap& map) override;

private:
    Routine Burst(Ref<UI::Image> heart);
    Routine Flash();
    int flashes_ = 0;
};
