#pragma once

#include "app/run/RunSummary.h"

#include <cstdint>
#include <optional>

class RenderDevice;

// Runs engine frames in real time, paced by the window's vsync, until the game quits (closing
// the window quits) or a limit given is reached. F11 toggles fullscreen.
RunSummary RunWindowed(RenderDevice& device, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds);
