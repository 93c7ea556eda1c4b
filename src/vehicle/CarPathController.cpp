/*
 * Hands the player's car to RouteDriving on every physics step. OnEnable fetches the controller
 * and body from the car's own object, while the route target has to be set from outside.
 */
#include "vehicle/CarPathController.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

void CarPathController::OnEnable() {
    m_CarController = sceneObject().GetComponent<VehicleController>();
    m_Rigidbody = sceneObject().GetComponent<Rigidbody>();
}

void CarPathController::FixedUpdate() {
    // A car built without one of these would crash every step; it stands still and says so once.
    if (!m_Target || !m_CarController || !m_Rigidbody) {
        // The flag is not reset, so a car that stays incomplete does not fill the log at the
        // physics rate.
        if (!reportedMissing_)
            Debug::LogError("CarPathController on '" + sceneObject().name +
                            "': the car needs a route target, a VehicleController and a Rigidbody; it is not driven");
        reportedMissing_ = true;
        return;
    }
    Drive(*m_CarController, *m_Rigidbody, transform(), *m_Target);
}

void CarPathController::RemapReferences(const CloneMap& map) {
    // Only the target can point outside this object; the other two references are fetched again in
    // OnEnable.
    map.Remap(m_Target);
}
