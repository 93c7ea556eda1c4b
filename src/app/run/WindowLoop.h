#pragma once

#include "app/run/RunSummary.h"

#include <cstdint>
#include <memory>
#include <optional>

class RenderDevice;

// Runs engine frames in real time, paced by the window's vsync, until the game quits (closing
// the window quits) or a limit given is reached. F11 toggles fullscreen. The frames keep
// `keptAlive` (what owns the device and the services they use) for as long as they run, which in
// a browser is past the return of this call.
RunSummary RunWindowed(RenderDevice& device, std::optional<int64_t> maxFrames, std::optional<double> maxSeconds,
                       std::shared_ptr<const void> keptAlive);
