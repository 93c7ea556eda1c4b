#pragma once

#include "platform/core/EngineSystem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Plays a vibration pattern on the controller over the following frames, in real time so a
// paused game does not stretch it.
class RumblePattern final : public EngineSystem {
public:
    void Play(std::vector<int64_t> pattern, int repeat);
    void Stop();
    void BeforeUpdate() override;

private:
    void Enter(size_t index);

    std::vector<int64_t> pattern_;
    int repeat_ = -1;
    size_t index_ = 0;
    double leftMs_ = 0.0;
    bool playing_ = false;
};
