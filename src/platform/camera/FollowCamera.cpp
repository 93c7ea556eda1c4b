#include "platform/camera/FollowCamera.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawnPoses.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderCamera.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <vector>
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
    if (!(placedFor_ == target)) framing_ = FramingFor(*followed);
    const float wantedHeight = aim.y + height * framing_;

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
    Vector3 position = glm::vec3(aim) + glm::vec3(behind) * (distance * framing_);
    position.y = cameraHeight;
    transform().SetPosition(position);
    transform().LookAt(aim);
}

float FollowCamera::FramingFor(const Transform& followed) const {
    const Camera* camera = sceneObject().GetComponent<Camera>();
    if (!camera || !(maxScreenShare > 0.0f)) return 1.0f;
    // The target's corners in its own space, level, with the camera behind it as Place puts it.
    const glm::mat4 toTarget = glm::inverse(followed.localToWorldMatrix());
    std::vector<glm::vec3> corners;
    for (const MeshRenderer* renderer : followed.sceneObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        for (const glm::vec3& corner : renderer->mesh->bounds().Corners(toTarget * renderer->transform().localToWorldMatrix()))
            corners.push_back(corner);
    }
    if (corners.empty()) return 1.0f;
    const auto share = [&](float stretch) {
        const glm::vec3 eye{0.0f, height * stretch, -distance * stretch};
        const RenderCamera view = RenderCamera::LookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), camera->fieldOfView,
                                                       camera->aspect(), camera->nearClipPlane, camera->farClipPlane);
        float low = 1.0f;
        float high = -1.0f;
        for (const glm::vec3& c : corners) {
            const glm::vec4 clip = view.projection * view.view * glm::vec4(c, 1.0f);
            if (clip.w <= 0.0f) return 1.0f;  // behind the camera: far too close
            low = std::min(low, clip.y / clip.w);
            high = std::max(high, clip.y / clip.w);
        }
        return (std::min(high, 1.0f) - std::max(low, -1.0f)) * 0.5f;
    };
    constexpr float kMostStretch = 4.0f;
    float stretch = 1.0f;
    while (share(stretch) > maxScreenShare && stretch < kMostStretch) stretch *= 1.05f;
    return stretch;
}

void FollowCamera::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}
