#pragma once

// Tyre grip against slip: rises to the extremum, falls to the asymptote and stays there.
// Values are multiples of the wheel's load; stiffness scales the whole curve.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Curve value at a slip (sign ignored), without stiffness.
    float Evaluate(float slip) const;
    // Greatest grip force for a load, stiffness included.
    float PeakForce(float load) const { return extremumValue * stiffness * load; }
};

inline constexpr WheelFrictionCurve kDefaultForwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
inline constexpr WheelFrictionCurve kDefaultSidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
