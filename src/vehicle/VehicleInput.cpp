/*
 * Each physics step turns the shared InputSystem values into one Move call on the
 * VehicleController found when the component was enabled; with none found, a step does nothing.
 */
#include "vehicle/VehicleInput.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"
#include "platform/log/Debug.h"
#include "platform/vehicle/VehicleController.h"
#include "vehicle/InputSystem.h"

#include <algorithm>

void VehicleInput::OnEnable() {
    vehicle_ = sceneObject().GetComponent<VehicleController>();
    if (!vehicle_) Debug::LogError("VehicleInput on '" + sceneObject().name + "' has no VehicleController to drive");
}

void VehicleInput::FixedUpdate() {
    if (!vehicle_) return;
    const float steering = Math::Clamp(InputSystem::hor, -1.0f, 1.0f);
    // A vert of 0.4 gives forward 0.4 and backward 0, and -0.4 the other way round, so the two are
    // never both above zero.
    const float forward = Math::Clamp01(InputSystem::vert);
    const float backward = Math::Clamp01(-InputSystem::vert);
    const float handbrake = std::max(InputSystem::handbreake, 0.0f);
    // The controller brakes, or reverses when slow, on a negative foot brake.
    vehicle_->Move(steering, forward, -backward, handbrake);
}
