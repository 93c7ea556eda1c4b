#pragma once

#include "platform/core/Component.h"

class ParticleSystem;
class Rigidbody;

// On the player's car: widens the main camera's view and thickens its speed lines as the car
// speeds up. Runs after the follow camera has placed the camera for the frame.
class CameraAccelerationController final : public Behaviour<CameraAccelerationController> {
public:
    // World units per second.
    float minSpeed = 0.0f;
    float maxSpeed = 120.0f;
    float playerSpeed = 0.0f;
    // Vertical, in degrees: at or below minSpeed, and at or above maxSpeed.
    float defaultFOV = 60.0f;
    float maxFOV = 60.0f;
    // Where the camera's field of view is heading.
    float m_FieldOfView = 60.0f;
    Ref<Rigidbody> rb;
    // The main camera's third child; the lines' emission rate is written straight into it.
    Ref<ParticleSystem> speedLines;

    void Start() override;
    void LateUpdate() override;
};
