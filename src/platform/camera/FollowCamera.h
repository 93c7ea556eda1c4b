#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Transform;

// The race camera: sits `distance` behind and `height` above its target, behind along the
// target's heading on the ground (its pitch and roll are ignored), and looks at it. In
// smooth-follow mode the camera eases toward that spot (it lags behind turns and bumps);
// it follows the target as drawn (see DrawnPoses), between its last two physics states;
// otherwise it is held there rigidly. It snaps there on the first frame with a new target.
class FollowCamera final : public Behaviour<FollowCamera> {
public:
    Ref<Transform> target;
    bool smoothFollow = true;
    float distance = 6.0f;
    float height = 2.5f;
    // How quickly the camera swings round behind a turning target, and follows it up and down.
    float rotationDamping = 3.0f;
    float heightDamping = 2.0f;
    // The most of the screen's height the target may take. A tall or long target (the big
    // off-road car) pulls the camera back and up from `distance` and `height`, in proportion,
    // until it fits, so that the road ahead stays in sight.
    float maxScreenShare = 1.0f / 3.0f;

    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Place(const Vector3& aim, float yawDegrees, float cameraHeight);
    // How much `distance` and `height` stretch for `followed` (1 for a target that fits).
    float FramingFor(const Transform& followed) const;

    Ref<Transform> placedFor_;
    float framing_ = 1.0f;
};
