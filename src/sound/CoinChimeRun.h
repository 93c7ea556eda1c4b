#pragma once

// The coin chime climbs a scale while pick-ups come quickly one after another, two octaves and
// round again, and starts at the bottom after a pause. No note comes back within a quick run's
// few tenths of a second, so each coin is heard.
class CoinChimeRun {
public:
    // Longest gap, in game seconds, that still continues a run.
    static constexpr float kRunGap = 0.6f;
    static constexpr int kSteps = 11;

    // The chime's pitch, times the first one, for a coin counted at `time`.
    float Next(double time);

private:
    int step_ = -1;
    double last_ = 0.0;
};
