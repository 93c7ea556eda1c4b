#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "vehicle/RouteDriving.h"

class Rigidbody;
class VehicleController;

// Drives the player's car along the route (RouteDriving), each physics step.
class CarPathController : public Behaviour<CarPathController>, public RouteDriving {
public:
    Ref<Transform> m_Target;
    Ref<VehicleController> m_CarController;
    Ref<Rigidbody> m_Rigidbody;

    void OnEnable() override;
    void FixedUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool reportedMissing_ = false;
};
