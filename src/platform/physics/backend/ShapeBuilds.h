#pragma once

#include "platform/core/WorkerPool.h"
#include "platform/physics/backend/BulletShape.h"

#include <memory>
#include <string>
#include <vector>

// Triangle mesh shapes started on the shared worker pool as soon as a static collider has its mesh,
// so building their search trees overlaps the rest of a scene's set-up. The tree is a function
// of the triangles and the scale alone: a shape built early is the one built on the spot.
class ShapeBuilds {
public:
    ShapeBuilds() = default;
    ~ShapeBuilds();
    ShapeBuilds(const ShapeBuilds&) = delete;
    ShapeBuilds& operator=(const ShapeBuilds&) = delete;

    // Builds are kept per owner, the collider the shape is for.
    using Owner = const void*;

    // Starts the owner's shape if it is a triangle mesh, unless one of these triangles at this
    // scale is already under way; drops any other build of it.
    void Start(Owner owner, const ColliderShape& description, const Vector3& scale);
    // The owner's early shape if it was started from this mesh at this scale and may stay
    // concave; otherwise (and for every other shape) one built now.
    BulletShape TakeOrBuild(Owner owner, const ColliderShape& description, const Vector3& scale, bool mustBeConvex,
                            std::string& error);
    void Forget(Owner owner);

private:
    struct Built {
        BulletShape shape;
        std::string error;
    };
    struct Build {
        Owner owner;
        std::shared_ptr<const CollisionMesh> mesh;
        Vector3 scale;
        WorkerPool::Task<Built> result;
    };

    std::vector<Build>::iterator Find(Owner owner);

    std::vector<Build> builds_;
};
