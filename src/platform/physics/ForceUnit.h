#pragma once

// How AddForce and AddTorque read their argument.
enum class ForceUnit {
    Force,           // newtons, spread over the step, scaled by mass
    Acceleration,    // metres per second squared, independent of mass
    Impulse,         // newton-seconds, applied at once
    VelocityChange,  // metres per second, applied at once, independent of mass
};
