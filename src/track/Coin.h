#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A coin on the track: it spins until the player's car comes within kPickRange, then flies into
// the car like a magnet catch and goes into the level's coin purse once within kGrabRange.
class Coin final : public Behaviour<Coin> {
public:
    // Set once the car has come within kPickRange; from then on the coin flies and never spins.
    bool picked = false;

    static constexpr float kPickRange = 5.0f;
    static constexpr float kGrabRange = 0.4f;
    static constexpr float kSpinSpeed = 180.0f;

    // Units per second toward the car at distance `l`: 0 at kPickRange, 18 at half of it,
    // unbounded at 0. Between kPickRange and twice it the value is negative, pushing the coin
    // away, and it grows without bound again just past twice the range.
    static float PullSpeed(float l);

    void Update() override;

private:
    // The angles this coin last turned itself to, their x and z turns, and the rotation that gave:
    // while nothing else has turned it, the next spin starts from them instead of reading angles
    // back from the rotation, which costs more than the rest of the coin's frame.
    Vector3 spin_;
    Quaternion tiltX_;
    Quaternion tiltZ_;
    Quaternion spunTo_;
    bool spun_ = false;
};
