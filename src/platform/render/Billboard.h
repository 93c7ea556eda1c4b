#pragma once

#include <glm/glm.hpp>

// One camera-facing particle: a soft round sprite size metres across.
struct Billboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
};
