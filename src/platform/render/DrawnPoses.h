#pragma once

#include "platform/core/Math.h"

#include <glm/mat4x4.hpp>

#include <unordered_map>

class Transform;

// Where this frame draws things. The fixed steps and the screen's frames do not line up (75
// steps a second at the race's time scale against 60 or 144 frames), so a body drawn where its
// last step left it would move by one step in some frames and by two in others. Drawing shows
// each moving body between its last two physics states instead, by how far the frame's clock
// has run past the last step; everything under a body moves with it. Only drawing and the
// cameras read these poses; the simulation never does.
class DrawnPoses {
public:
    // The poses of this moment: taken from the physics world, none without one.
    static DrawnPoses Now();

    glm::mat4 Matrix(const Transform& transform) const;
    Vector3 Position(const Transform& transform) const;
    Quaternion Rotation(const Transform& transform) const;

private:
    // The correction of the nearest moving body at or above `transform`; null when none.
    const glm::mat4* CorrectionOf(const Transform& transform) const;

    std::unordered_map<const Transform*, glm::mat4> corrections_;
};
