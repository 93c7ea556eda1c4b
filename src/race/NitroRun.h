#pragma once

#include "platform/core/Object.h"
#include "race/PowerUpEffect.h"

class VehicleController;

// Nitro: the player's car gets more torque and top speed and shows its trails; End takes back
// exactly what Begin gave.
class NitroRun : public PowerUpEffect {
public:
    // `controller` may be none: a car gone before the press gains nothing.
    NitroRun(Ref<VehicleController> controller, float power, int topSpeed);
    void Begin() override;
    void End() override;

private:
    Ref<VehicleController> controller_;
    float power_;
    float topSpeed_;
};
