#pragma once

#include "platform/render/DrawOrder.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>

// Surface look of a mesh. Shared through std::shared_ptr<Material>: changing a shared material
// recolours every mesh drawn with it.
struct Material {
    glm::vec4 color{1.0f};
    // Multiplies the colour through the mesh's uvs; none means plain colour.
    std::shared_ptr<Texture> texture;
    // When it was made (a copy keeps the original's): the renderer's grouping key.
    std::uint64_t drawOrder = NextDrawOrder();
};
