#pragma once

#include "platform/core/EngineSystem.h"

// Tells the analytics client how much real time the run has had, each frame. A headless run
// goes faster than the wall clock; measured on the run's clock, the client's start-up check
// takes as long in it as in a window.
class AnalyticsClock final : public EngineSystem {
public:
    void BeforeUpdate() override;
};
