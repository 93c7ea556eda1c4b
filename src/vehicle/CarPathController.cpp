#include "vehicle/CarPathController.h"
#include "platform/core/PortableMath.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

void CarPathController::OnEnable() {
    m_CarController = sceneObject().GetComponent<VehicleController>();
    m_Rigidbody = sceneObject().GetComponent<Rigidbody>();
}

void CarPathController::FixedUpdate() {
    // A car built without one of these would crash every step; it stands still and says so once.
    if (!m_Target || !m_CarController || !m_Rigidbody) {
        if (!reportedMissing_)
            Debug::LogError("CarPathController on '" + sceneObject().name +
                            "': the car needs a route target, a VehicleController and a Rigidbody; it is not driven");
        reportedMissing_ = true;
        return;
    }
    VehicleController& car = *m_CarController;
    const Vector3 velocity = m_Rigidbody->velocity();
    const Vector3 travel = velocity.magnitude() > car.CurrentSpeed() * 0.1f ? velocity : transform().forward();

    const float cornerAngle = Vector3::Angle(m_Target->forward(), travel);
    const float spinAngle = m_Rigidbody->angularVelocity().magnitude() * m_CautiousAngularVelocityFactor;
    const float caution =
        m_CautiousMaxAngle == 0.0f ? 0.0f : Math::Clamp01(std::max(spinAngle, cornerAngle) / m_CautiousMaxAngle);
    const float top = car.topSpeed;
    const float wanted = top + caution * (top * m_CautiousSpeedFactor - top);

    offsetTargetPos = m_Target->position() + m_Target->right() * targetOffset;
    const Vector3 local = transform().InverseTransformPoint(offsetTargetPos);
    const float aimAngle = Portable::Atan2(local.x, local.z) * Math::Rad2Deg;
    steer = Math::Clamp(aimAngle * m_SteerSensitivity, -1.0f, 1.0f);

    if (!m_Driving) {
        car.Move(steer, 0.0f, 0.0f, -1.0f);
        return;
    }
    const float sensitivity = wanted < car.CurrentSpeed() ? m_BrakeSensitivity : m_AccelSensitivity;
    car.Move(steer, accel, accel, 0.0f);
    accel = (1.0f - m_AccelWanderAmount) * Math::Clamp((wanted - car.CurrentSpeed()) * sensitivity, -1.0f, 1.0f);
}

void CarPathController::RemapReferences(const CloneMap& map) {
    map.Remap(m_Target);
}
