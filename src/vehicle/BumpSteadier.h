#pragma once

#include "platform/core/Component.h"

#include <vector>

class Collider;

// Keeps a car on its wheels when another car runs into it. Car bodies meet at bumper height,
// well above the low centre of mass, and a nose can ride up under a tail: the clash would roll
// or tip the car over. While it touches another car, and a moment after, its roll and pitch
// turn no faster than kMaxTipRate; turning about its own up axis, and a car driving alone, are
// left as they are.
class BumpSteadier final : public Behaviour<BumpSteadier> {
public:
    // Radians per second about the car's own horizontal axes.
    static constexpr float kMaxTipRate = 1.0f;
    // Seconds of game time after the last touch that the limit still holds: the push and the
    // bounce come in the steps after the first contact.
    static constexpr float kAfterTouch = 0.5f;

    void FixedUpdate() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;

private:
    static bool IsCar(const Collision& collision);

    // The other cars' colliders in touch. A collider that goes or is switched off ends its
    // touch without a word from the physics, so those are dropped when looked at.
    std::vector<Ref<Collider>> touching_;
    double steadyUntil_ = -1.0;
};
