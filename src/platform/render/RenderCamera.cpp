/*
 * Builds left-handed view and projection matrices, with clip depth from -1 to 1, and reads the
 * camera's position and axes back out of the view matrix.
 */
#include "platform/render/RenderCamera.h"

#include <glm/gtc/matrix_transform.hpp>

RenderCamera RenderCamera::LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up,
                                  float fovDegrees, float aspect, float nearPlane, float farPlane) {
    return {glm::lookAtLH(eye, target, up),
            glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane)};
}

// The inverse view maps camera space to world space, so its last column is the eye.
glm::vec3 RenderCamera::position() const { return glm::vec3(glm::inverse(view)[3]); }

// The view matrix's rows are the camera's axes in world space.
glm::vec3 RenderCamera::right() const { return {view[0][0], view[1][0], view[2][0]}; }

glm::vec3 RenderCamera::up() const { return {view[0][1], view[1][1], view[2][1]}; }
