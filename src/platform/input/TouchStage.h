#pragma once

// Each touch reports Began exactly once, then Moved or Stationary, then Ended or Canceled
// exactly once; the frame after that it is gone.
enum class TouchStage { Began, Moved, Stationary, Ended, Canceled };
