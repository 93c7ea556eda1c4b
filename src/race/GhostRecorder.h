#pragma once

#include "platform/core/Component.h"
#include "platform/input/InputRecording.h"
#include "race/GhostRun.h"

#include <optional>
#include <vector>

// Keeps the input of the player's race from GO to the line, step by step, and when the run
// finishes faster than the level's stored best (or there is none), stores it as the new best
// for the level's ghost. A race that is lost or left never finishes, so it is never kept.
class GhostRecorder final : public Behaviour<GhostRecorder> {
public:
    int level = 0;
    // What the stored run must have been driven on (GhostRun::DataFingerprints).
    std::vector<InputRecording::Fingerprint> data;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The run kept so far; the best stored when the race is over and it was faster.
    const std::optional<GhostRun>& run() const { return run_; }

private:
    void Begin();
    void Finish();

    std::optional<GhostRun> run_;
    int64_t steps_ = 0;
    bool done_ = false;
};
