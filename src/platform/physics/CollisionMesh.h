#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

// Triangles for a mesh collider, in the collider object's own space: three indices per triangle.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};
