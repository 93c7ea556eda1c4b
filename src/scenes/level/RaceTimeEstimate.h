#pragma once

#include "race/GameConstants.h"
#include "scenes/level/RouteSpline.h"

// How long the starting car takes from its start to the finish line, by a plain model of the
// route-following driver: it wants its top speed less the caution of the angle between its
// heading and the route a look-ahead further on (full caution, 5 % of top speed, at 50°);
// no bend is taken faster than its grip allows, braking for it in time; and speeds change
// at bounded acceleration and braking. Good to several seconds; it checks level lengths,
// it does not predict races.
class RaceTimeEstimate {
public:
    static constexpr float kTopSpeed = 150.0f / 3.6f;  // the starting car, m/s
    static constexpr float kLookAhead = 10.0f;          // metres to the driver's target point
    static constexpr float kGrip = 10.0f;               // m/s² of sideways acceleration in a bend
    static constexpr float kAcceleration = 6.0f;        // m/s²
    static constexpr float kDeceleration = 10.0f;       // m/s²

    // Game seconds from a standing start at `from` to `to`.
    static float GameSeconds(const RouteSpline& route, float from, float to);
    static float RealSeconds(const RouteSpline& route, float from, float to) {
        return GameSeconds(route, from, to) / kRaceTimeScale;
    }
};
