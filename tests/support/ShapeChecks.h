#pragma once

// Checks that two Bullet shapes built from a collider are the same: their boxes, their search
// trees byte for byte, and the triangles a fan of rays meets, in the order the tree hands them out.
#include "platform/physics/backend/BulletShape.h"
#include "support/OvalTrack.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// Rolling ground, so the tree's splits are not ties between equal boxes.
inline std::shared_ptr<const CollisionMesh> Hills(float half) {
    CollisionMesh mesh = FlatGridMesh(half, 0.5f);
    for (Vector3& v : mesh.vertices) v.y = 2.0f * std::sin(0.3f * v.x) * std::cos(0.2f * v.z);
    return std::make_shared<const CollisionMesh>(std::move(mesh));
}

inline ColliderShape MeshShape(std::shared_ptr<const CollisionMesh> mesh, bool convex = false) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = std::move(mesh);
    shape.convex = convex;
    return shape;
}

// The tree's nodes, byte for byte.
inline std::vector<unsigned char> TreeOf(const BulletShape& shape) {
    auto& mesh = static_cast<btBvhTriangleMeshShape&>(*shape.shape);
    const auto& nodes = mesh.getOptimizedBvh()->getQuantizedNodeArray();
    std::vector<unsigned char> bytes(static_cast<size_t>(nodes.size()) * sizeof(btQuantizedBvhNode));
    if (!bytes.empty()) std::memcpy(bytes.data(), &nodes[0], bytes.size());
    return bytes;
}

// Every triangle each of a fan of downward rays meets, in the order the tree hands them out:
// read through the vertex storage the shape keeps, so a shape moved off its storage shows.
struct Met : btTriangleCallback {
    std::vector<int> triangles;
    std::vector<float> heights;
    void processTriangle(btVector3* corners, int, int index) override {
        triangles.push_back(index);
        heights.push_back(static_cast<float>(corners[0].y() + corners[1].y() + corners[2].y()));
    }
};

inline Met RaysThrough(const BulletShape& shape) {
    auto& mesh = static_cast<btBvhTriangleMeshShape&>(*shape.shape);
    Met met;
    for (float x = -20.0f; x <= 20.0f; x += 3.7f)
        for (float z = -20.0f; z <= 20.0f; z += 4.1f) mesh.performRaycast(&met, {x, 10.0f, z}, {x + 1.0f, -10.0f, z});
    return met;
}

inline void ExpectSameShape(const BulletShape& taken, const BulletShape& onTheSpot) {
    ASSERT_TRUE(taken.shape && onTheSpot.shape);
    ASSERT_EQ(taken.isMesh, onTheSpot.isMesh);
    btVector3 lo1, hi1, lo2, hi2;
    taken.shape->getAabb(btTransform::getIdentity(), lo1, hi1);
    onTheSpot.shape->getAabb(btTransform::getIdentity(), lo2, hi2);
    EXPECT_TRUE(lo1 == lo2 && hi1 == hi2);
    if (!taken.isMesh) return;
    EXPECT_EQ(TreeOf(taken), TreeOf(onTheSpot));
    const Met a = RaysThrough(taken), b = RaysThrough(onTheSpot);
    EXPECT_FALSE(a.triangles.empty());
    EXPECT_EQ(a.triangles, b.triangles);
    EXPECT_EQ(a.heights, b.heights);
}

