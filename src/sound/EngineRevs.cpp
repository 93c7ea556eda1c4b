/*
 * Picks the gear whose speed band holds the car's share of top speed, places the revs within that
 * band, then pulls them toward idle as load falls.
 */
#include "sound/EngineRevs.h"

#include <algorithm>
#include <cmath>

EngineRevs EngineRevs::For(float speed, float topSpeed, float load) {
    const float share = topSpeed > 0.0f ? std::clamp(std::fabs(speed) / topSpeed, 0.0f, 1.0f) : 0.0f;
    EngineRevs revs;
    float bottom = 0.0f;
    for (int g = 0; g < kGears; ++g) {
        if (share <= kGearTops[g] || g == kGears - 1) {
            revs.gear = g + 1;
            // At share 0.24, second gear is half climbed: 0.55 + 0.45 * 0.5 = 0.775.
            const float within = std::clamp((share - bottom) / (kGearTops[g] - bottom), 0.0f, 1.0f);
            const float from = g == 0 ? kIdle : kShiftDrop;
            revs.revs = from + (1.0f - from) * within;
            break;
        }
        bottom = kGearTops[g];
    }
    revs.revs = kIdle + (revs.revs - kIdle) * (kCoast + (1.0f - kCoast) * std::clamp(load, 0.0f, 1.0f));
    return revs;
}
