#pragma once

#include "platform/core/Component.h"

class Camera;
class Transform;

// Turns a camera toward the car the in-race shop is showing, zoomed in while it looks.
class CameraFolower final : public Behaviour<CameraFolower> {
public:
    // This object's camera when left empty.
    Ref<Camera> cam;
    Ref<Transform> lookAt;
    bool look = false;

    void Init(Transform& car);
    void StopLooking();

    void Awake() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
};
