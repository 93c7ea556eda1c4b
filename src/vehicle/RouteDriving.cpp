/*
 * Steers toward a point beside the route target and picks a throttle from the gap between wanted
 * and current speed. Corner angle and spin lower the wanted speed.
 */
#include "vehicle/RouteDriving.h"

#include "platform/core/PortableMath.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>

void RouteDriving::Drive(VehicleController& car, const Rigidbody& body, const Transform& self,
                         const Transform& target) {
    const Vector3 velocity = body.velocity();
    // At rest the test is 0 > 0, so the nose stands in for a velocity that has no direction.
    const Vector3 travel = velocity.magnitude() > car.CurrentSpeed() * 0.1f ? velocity : self.forward();

    const float cornerAngle = Vector3::Angle(target.forward(), travel);
    const float spinAngle = body.angularVelocity().magnitude() * m_CautiousAngularVelocityFactor;
    const float caution =
        m_CautiousMaxAngle == 0.0f ? 0.0f : Math::Clamp01(std::max(spinAngle, cornerAngle) / m_CautiousMaxAngle);
    const float top = car.topSpeed;
    // An angle of 25 with a maximum of 50 gives caution 0.5; at top speed 100 and factor 0.05 the
    // wanted speed is 52.5.
    const float wanted = top + caution * (top * m_CautiousSpeedFactor - top);

    offsetTargetPos = target.position() + target.right() * targetOffset;
    const Vector3 local = self.InverseTransformPoint(offsetTargetPos);
    // Zero is dead ahead, positive is to the right. At sensitivity 0.05, 20 degrees already gives
    // full steering.
    const float aimAngle = Portable::Atan2(local.x, local.z) * Math::Rad2Deg;
    steer = Math::Clamp(aimAngle * m_SteerSensitivity, -1.0f, 1.0f);

    if (!m_Driving) {
        car.Move(steer, 0.0f, 0.0f, -1.0f);
        return;
    }
    const float sensitivity = wanted < car.CurrentSpeed() ? m_BrakeSensitivity : m_AccelSensitivity;
    // Uses the throttle stored by the previous driven step; the line below stores the next one.
    car.Move(steer, accel, accel, 0.0f);
    accel = (1.0f - m_AccelWanderAmount) * Math::Clamp((wanted - car.CurrentSpeed()) * sensitivity, -1.0f, 1.0f);
}
