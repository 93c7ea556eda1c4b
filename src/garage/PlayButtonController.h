#pragma once

#include "platform/core/Component.h"

// Put into a race scene shown as a backdrop, it switches off the race controller and the
// start countdown so nothing starts.
class PlayButtonController final : public Behaviour<PlayButtonController> {
public:
    void Awake() override;
    // Bound to a button that has nothing to start.
    void Play() {}
};
