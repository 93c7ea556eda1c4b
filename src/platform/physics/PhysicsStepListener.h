#pragma once

// Code that acts inside each physics step, after every FixedUpdate (wheels, speed limits).
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    virtual void BeforePhysicsStep(float dt) = 0;
    virtual void AfterPhysicsStep(float dt) = 0;
};
