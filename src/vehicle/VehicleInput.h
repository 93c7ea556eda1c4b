#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class VehicleController;

// Drives the car's VehicleController from the shared pedal-and-gear values of InputSystem,
// for a car steered by the player's pedal rather than by the route driver.
class VehicleInput : public Behaviour<VehicleInput> {
public:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    Ref<VehicleController> vehicle_;
};
