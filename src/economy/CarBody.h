#pragma once

#include "platform/core/Math.h"

// What a car model looks like and sits on: the body's form and its measures, in metres and
// kilograms. The car builders turn it into meshes, a collider and wheels.
struct CarBody {
    enum class Shape {
        Box,        // one-box van: tall, short sloping nose
        Wedge,      // low, wide sports car with a raked screen and a wing
        Notchback,  // three-box classic: bonnet, cabin and boot apart
        Fastback,   // long bonnet, roof sloping down to the tail
        Liftback,   // smooth and low, the roof sweeping down to the tail, a glass roof
        Pickup,     // cab in front of an open load bed
        OffRoad,    // upright and high on big wheels, spare wheel at the back
        Suv,        // tall two-box
    };

    Shape shape = Shape::Notchback;
    // Width, height (ground to roof, at rest) and length.
    Vector3 size{1.8f, 1.45f, 4.3f};
    float mass = 1200.0f;
    float wheelRadius = 0.33f;
    // Ground to the underside of the body, at rest.
    float rideHeight = 0.22f;
    // Between the front and rear axles.
    float wheelBase = 2.6f;
};
