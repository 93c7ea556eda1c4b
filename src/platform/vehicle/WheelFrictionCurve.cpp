/*
 * Turns slip into grip through two joined curves, a parabola up to the extremum and a smoothstep
 * down to the asymptote.
 */
#include "platform/vehicle/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (extremumSlip <= 0.0f) return s > 0.0f ? extremumValue : 0.0f;
    if (s <= extremumSlip) {
        const float t = s / extremumSlip;
        // At half the extremum slip, t = 0.5 already gives 0.75 of the peak.
        return extremumValue * t * (2.0f - t);  // steep at first, level at the extremum
    }
    if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
}
