/*
 * Turns the indicator by frame time, so a full turn takes 360 / 45 = 8 seconds of game time
 * whatever the frame rate.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class InterfaceRect;

// Spins a loading indicator clockwise on screen.
class LoadingAnimation final : public Behaviour<LoadingAnimation> {
public:
    static constexpr float kDegreesPerSecond = 45.0f;

    void Awake() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Ref<InterfaceRect> rect_;
};
