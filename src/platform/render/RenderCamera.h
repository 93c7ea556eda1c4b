#pragma once

#include <glm/glm.hpp>

// What one camera sees this frame. Left-handed: x right, y up, z forward.
struct RenderCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};

    // Perspective camera at eye looking at target; fovDegrees is the vertical field of view.
    static RenderCamera LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up,
                               float fovDegrees, float aspect, float nearPlane, float farPlane);
    glm::vec3 position() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
};
