/*
 * Keeps a camera facing a chosen transform. Init sets the target and the looking field of view,
 * Update re-aims while looking, and StopLooking restores the race view.
 */
#include "vehicle/CameraFolower.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kLookingFieldOfView = 78.0f;
constexpr float kRaceFieldOfView = 60.0f;
}  // namespace

void CameraFolower::Init(Transform& car) {
    lookAt = &car;
    look = true;
    if (cam) cam->fieldOfView = kLookingFieldOfView;
}

void CameraFolower::StopLooking() {
    look = false;
    if (cam) cam->fieldOfView = kRaceFieldOfView;
}

void CameraFolower::Awake() {
    if (!cam) cam = sceneObject().GetComponent<Camera>();
}

void CameraFolower::Update() {
    // StopLooking leaves lookAt set, so the flag is what ends the turning.
    if (look && lookAt) transform().LookAt(*lookAt);
}

void CameraFolower::RemapReferences(const CloneMap& map) {
    map.Remap(cam);
    map.Remap(lookAt);
}
