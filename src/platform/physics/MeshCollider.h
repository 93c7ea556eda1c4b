#pragma once

#include "platform/physics/Collider.h"

#include <memory>

// Triangle mesh collider: exact triangles for static roads and kinematic bodies; a convex hull
// of the vertices when `convex` is set (required on dynamic bodies, which get one regardless).
class MeshCollider final : public Behaviour<MeshCollider, Collider> {
public:
    // Shared, not copied: clones of a car keep pointing at the same vertex data.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    void SetMesh(CollisionMesh mesh) { SetMesh(std::make_shared<const CollisionMesh>(std::move(mesh))); }
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }

    bool convex() const { return convex_; }
    void SetConvex(bool value);

    ColliderShape shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};
