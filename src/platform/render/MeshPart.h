#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

// One piece of a combined mesh, placed by transform. A colour tints the piece's vertices, so a
// single material can still show dark windows on a painted body.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
    std::optional<glm::vec4> color;
};
