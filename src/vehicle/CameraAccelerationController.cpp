/*
 * Turns the car's speed into a field of view and a speed-line emission rate. Start looks up the
 * body and the particle system once, and either may be absent: without a body the speed reads as
 * 0, without particles the lines are skipped. LateUpdate works out the target view each frame and
 * eases the camera toward it, except while the shop is open.
 */
#include "vehicle/CameraAccelerationController.h"

#include "garage/Shop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr int kSpeedLinesChild = 2;

ParticleSystem* FindSpeedLines() {
    Camera* camera = Camera::main();
    // GetChild needs a valid index, so the camera must have at least three children.
    if (!camera || camera->transform().childCount() <= kSpeedLinesChild) return nullptr;
    return camera->transform().GetChild(kSpeedLinesChild).sceneObject().GetComponent<ParticleSystem>();
}
}  // namespace

void CameraAccelerationController::Start() {
    m_FieldOfView = 60.0f;
    rb = sceneObject().GetComponent<Rigidbody>();
    speedLines = FindSpeedLines();
    if (!rb) Debug::LogWarning("CameraAccelerationController on " + sceneObject().name + ": the car has no Rigidbody");
    if (!speedLines)
        Debug::LogWarning("CameraAccelerationController on " + sceneObject().name +
                          ": the main camera's third child has no ParticleSystem, so there are no speed lines");
}

void CameraAccelerationController::LateUpdate() {
    playerSpeed = rb ? rb->speed() : 0.0f;
    // Equal limits would divide by zero, so they count as no widening. With limits 0 and 120, a
    // speed of 60 gives 0.5, halfway from defaultFOV to maxFOV.
    const float t = minSpeed == maxSpeed ? 0.0f : Math::Clamp01((playerSpeed - minSpeed) / (maxSpeed - minSpeed));
    m_FieldOfView = defaultFOV + t * (maxFOV - defaultFOV);
    if (speedLines) speedLines->emission.rateOverTime = playerSpeed;
    // The open shop zooms in on the car it shows; the speed would pull the view back out.
    if (Shop::inst && Shop::inst->inited) return;
    // Closes a share of the gap equal to the frame's seconds, about 1/60 at 60 frames a second.
    // The clamp stops a very long frame from overshooting the target.
    if (Camera* camera = Camera::main())
        camera->fieldOfView += (m_FieldOfView - camera->fieldOfView) * Math::Clamp01(Time::smoothedDeltaTime);
}
