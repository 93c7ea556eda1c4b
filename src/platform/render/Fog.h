#pragma once

#include <glm/glm.hpp>

// Linear distance fog: none before start metres from the camera, full colour from end on.
struct Fog {
    bool enabled = false;
    glm::vec3 color{0.5f};
    float start = 0.0f;
    float end = 300.0f;
};
