#pragma once

class SceneObject;
struct BuiltTrack;

// Puts a bot car (a template before cloning, or a clone before its first frame) on a built
// track: its WaypointProgressTracker follows the track's route, its AiDriver keeps to the
// centre line, which the levels keep clear of obstacles, and a BotSpeedGovernor takes over the
// judging of bends and traffic from the AI's angle caution. Downforce is eased so that low cars
// do not bottom out on dips at top speed.
struct BotSetup {
    static constexpr float kDownforce = 30.0f;
    // The AI slows for the angle of the road ahead only when it is this sharp: the governor's
    // plan brakes for bends, and the AI's caution for a spinning car stays.
    static constexpr float kCautiousMaxAngle = 180.0f;
    static constexpr float kLateralGrip = 14.0f;  // m/s²
    static constexpr float kBraking = 8.0f;       // m/s²

    static void ForTrack(SceneObject& bot, const BuiltTrack& track);
};
