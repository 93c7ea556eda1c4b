#pragma once

// The engine's note from the car's speed and the finger's throttle. The car has no gearbox of its
// own, so the sound lays gears over its speed: each gear climbs from its shift point to the red
// line, and the next drops back, the way a car on full throttle sounds. Off the throttle the
// engine has no load and sinks toward idle, whatever the gear.
struct EngineRevs {
    static constexpr int kGears = 5;
    // The top of each gear as a share of the car's top speed.
    static constexpr float kGearTops[kGears] = {0.16f, 0.32f, 0.52f, 0.76f, 1.0f};
    // Revs as a share of the red line: at rest, and where a higher gear takes over.
    static constexpr float kIdle = 0.18f;
    static constexpr float kShiftDrop = 0.55f;
    // The share of the way from idle to the gear's revs an engine with no load keeps.
    static constexpr float kCoast = 0.45f;
    // The engine's note at idle and at the red line, in Hz.
    static constexpr float kIdleHz = 46.0f;
    static constexpr float kRedLineHz = 168.0f;

    int gear = 1;
    float revs = kIdle;  // 0 ... 1 of the red line

    // `speed` and `topSpeed` in km/h, `load` 0 ... 1: how long and how hard the pedal has been
    // down, eased by the caller.
    static EngineRevs For(float speed, float topSpeed, float load);
    float Frequency() const { return kIdleHz + (kRedLineHz - kIdleHz) * (revs - kIdle) / (1.0f - kIdle); }
};
