#pragma once

#include "platform/core/Math.h"
#include "platform/physics/CollisionMesh.h"

#include <memory>

// What a collider occupies, in its object's own space; the physics world builds its shapes from this.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};  // box
    float radius = 0.5f;             // sphere, capsule
    float height = 2.0f;             // capsule, end to end
    int direction = 1;               // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
};
