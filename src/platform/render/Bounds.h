#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

// Axis-aligned box in a mesh's own space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }

    // The eight corners, carried into another space by `toSpace`.
    std::array<glm::vec3, 8> Corners(const glm::mat4& toSpace) const {
        std::array<glm::vec3, 8> corners;
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners[i] = glm::vec3(toSpace * glm::vec4(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y,
                                                       i & 4 ? max.z : min.z, 1.0f));
        return corners;
    }
};
