#pragma once

#include "platform/physics/ColliderShape.h"
#include "platform/physics/backend/TreeCache.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <string>
#include <vector>

// A Bullet shape built from a collider's description at a given world scale, with the
// vertex storage a triangle mesh shape reads from for as long as it lives. A triangle mesh's
// search tree comes from the tree cache when it holds one for these triangles, and is kept
// there when built.
struct BulletShape {
    // A triangle mesh's search tree when it was read back from the tree cache; it outlives the shape.
    std::unique_ptr<btOptimizedBvh> tree;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // A concave triangle mesh (not a hull). Its shape's user index is a serial number no other
    // mesh built in this process has, so what is kept of its triangles is never taken for
    // another's that later lives at the same address.
    bool isMesh = false;

    // On bad geometry `shape` stays empty and `error` says why.
    static BulletShape Build(const ColliderShape& description, const Vector3& scale, bool mustBeConvex,
                             std::string& error);
};
