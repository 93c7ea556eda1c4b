#include "platform/camera/FollowCamera.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawnPoses.h"

#include <cmath>
#include <optional>

namespace {

constexpr float kMinFlatLength = 1e-4f;

// Heading on the ground plane in degrees (0 = +z, 90 = +x); nullopt when `v` points straight
// up or down and has none.
std::optional<float> Yaw(const Vector3& v) {
    if (std::hypot(v.x, v.z) < kMinFlatLength) return std::nullopt;
    return std::atan2(v.x, v.z) * Math::Rad2Deg;
}

float LerpAngle(float from, float to, float t) {
    return from + Math::DeltaAngle(from, to) * Math::Clamp01(t);
}

}  // namespace

void FollowCamera::LateUpdate() {
    const Transform* followed = target.get();
    if (!followed) return;

    // The car as it is drawn this frame: following the simulated pose would make the car
    // judder against the camera.
    const DrawnPoses poses = DrawnPoses::Now();
    const Vector3 aim = poses.Position(*followed);
    const Vector3 heading = poses.Rotation(*followed) * Vector3::forward;
    const Vector3 camera = transform().position();
    // Where the camera sits now, as a heading from the target; the camera's own heading if it
    // sits right above it.
    const float currentYaw = Yaw(glm::vec3(aim) - glm::vec3(camera)).value_or(transform().eulerAngles().y);
    const float wantedYaw = Yaw(heading).value_or(currentYaw);
    const float wantedHeight = aim.y + height;

    if (!(placedFor_ == target) || !smoothFollow) {
        placedFor_ = target;
        Place(aim, wantedYaw, wantedHeight);
        return;
    }
    const float dt = Time::deltaTime;
    Place(aim, LerpAngle(currentYaw, wantedYaw, rotationDamping * dt),
          Math::Lerp(camera.y, wantedHeight, heightDamping * dt));
}

void FollowCamera::Place(const Vector3& aim, float yawDegrees, float cameraHeight) {
    const Vector3 behind = Quaternion::Euler(0.0f, yawDegrees, 0.0f) * Vector3::back;
    Vector3 position = glm::vec3(aim) + glm::vec3(behind) * distance;
    position.y = cameraHeight;
    transform().SetPosition(position);
    transform().LookAt(aim);
}

void FollowCamera::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}
