#pragma once

#include "platform/core/Component.h"

// The pedal-and-gear input shared by the whole program: the pedal and the drive/reverse switch
// write it, a car's VehicleInput reads it. The mirrors show the shared values on an instance.
class InputSystem : public Behaviour<InputSystem> {
public:
    // +1 forward, -1 backward or braking.
    static inline float vert = 0.0f;
    // -1 left ... +1 right.
    static inline float hor = 0.0f;
    // +1 drive, -1 reverse.
    static inline float gear = 1.0f;
    static inline float handbreake = 0.0f;

    float vertDebug = 0.0f;
    float horDebug = 0.0f;
    float gearDebug = 0.0f;
    float handbreakeDebug = 0.0f;

    // In reverse, letting go of the pedal rolls the car forward, so it also pulls the handbrake.
    static void SetVert(float vertical);
    static void SetHor(float horizontal);
    static void SetGear(float g);
    static void SetHandbreake(float hb);

    void Start() override;
    void Update() override;
};
