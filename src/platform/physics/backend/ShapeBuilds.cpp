/*
 * Runs triangle mesh builds ahead of need: Start queues one on the shared pool, and TakeOrBuild
 * later collects its result or builds on the calling thread. Start erases an owner's old entry
 * before adding another, so Find can stop at the first match. The list has no lock, so calls must
 * not overlap.
 */
#include "platform/physics/backend/ShapeBuilds.h"

#include <algorithm>

namespace {
bool IsTriangleMesh(const ColliderShape& description) {
    return description.kind == ColliderShape::Kind::Mesh && !description.convex && description.mesh;
}
}  // namespace

// Dropping a build waits for it if a worker has begun it: no worker outlives the world it builds for.
ShapeBuilds::~ShapeBuilds() = default;

std::vector<ShapeBuilds::Build>::iterator ShapeBuilds::Find(Owner owner) {
    return std::find_if(builds_.begin(), builds_.end(), [&](const Build& b) { return b.owner == owner; });
}

void ShapeBuilds::Start(Owner owner, const ColliderShape& description, const Vector3& scale) {
    const auto running = Find(owner);
    if (running != builds_.end()) {
        // Meshes compare by pointer; the entry's shared pointer keeps its mesh alive, so a new
        // mesh cannot reuse that address and match wrongly.
        if (running->mesh == description.mesh && running->scale == scale) return;
        builds_.erase(running);
    }
    if (!IsTriangleMesh(description)) return;
    // Captured by value, as the caller's references may be gone when a worker runs this.
    WorkerPool::Task<Built> result = WorkerPool::Shared().Run([description, scale] {
        Built built;
        built.shape = BulletShape::Build(description, scale, false, built.error);
        return built;
    });
    builds_.push_back(Build{owner, description.mesh, scale, std::move(result)});
}

BulletShape ShapeBuilds::TakeOrBuild(Owner owner, const ColliderShape& description, const Vector3& scale,
                                     bool mustBeConvex, std::string& error) {
    const auto started = Find(owner);
    if (started != builds_.end()) {
        // Leaves the list whether or not it fits, so an early build serves one call at most.
        Build build = std::move(*started);
        builds_.erase(started);
        // A description turned convex since Start can still match on mesh and scale, so its kind
        // is tested again.
        if (!mustBeConvex && IsTriangleMesh(description) && build.mesh == description.mesh && build.scale == scale) {
            Built built = build.result.Take();
            error = std::move(built.error);
            return std::move(built.shape);
        }
    }
    return BulletShape::Build(description, scale, mustBeConvex, error);
}

void ShapeBuilds::Forget(Owner owner) {
    const auto started = Find(owner);
    if (started != builds_.end()) builds_.erase(started);
}
