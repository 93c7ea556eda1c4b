// Triangle mesh shapes built ahead on worker threads: also built alone under ThreadSanitizer.
#include "platform/physics/backend/ShapeBuilds.h"
#include "support/OvalTrack.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rolling ground, so the tree's splits are not ties between equal boxes.
std::shared_ptr<const CollisionMesh> Hills(float half) {
    CollisionMesh mesh = FlatGridMesh(half, 0.5f);
    for (Vector3& v : mesh.vertices) v.y = 2.0f * std::sin(0.3f * v.x) * std::cos(0.2f * v.z);
    return std::make_shared<const CollisionMesh>(std::move(mesh));
}

ColliderShape MeshShape(std::shared_ptr<const CollisionMesh> mesh, bool convex = false) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = std::move(mesh);
    shape.convex = convex;
    return shape;
}

// The tree's nodes, byte for byte.
std::vector<unsigned char> TreeOf(const BulletShape& shape) {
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

Met RaysThrough(const BulletShape& shape) {
    auto& mesh = static_cast<btBvhTriangleMeshShape&>(*shape.shape);
    Met met;
    for (float x = -20.0f; x <= 20.0f; x += 3.7f)
        for (float z = -20.0f; z <= 20.0f; z += 4.1f) mesh.performRaycast(&met, {x, 10.0f, z}, {x + 1.0f, -10.0f, z});
    return met;
}

void ExpectSameShape(const BulletShape& taken, const BulletShape& onTheSpot) {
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

BulletShape OnTheSpot(const ColliderShape& description, const Vector3& scale, bool mustBeConvex) {
    std::string error;
    BulletShape shape = BulletShape::Build(description, scale, mustBeConvex, error);
    EXPECT_EQ(error, "");
    return shape;
}

// Two meshes under way at once, as a level's road and walls are, and a third left running
// when the builds go: each taken shape is the one built on the spot.
TEST(ShapeBuildsTest, ShapesStartedEarlyAreTheOnesBuiltOnTheSpot) {
    const ColliderShape road = MeshShape(Hills(30.0f));
    const ColliderShape walls = MeshShape(Hills(22.0f));
    const Vector3 scale(1.0f, 1.5f, 1.0f);
    const int leftRunning = 0;
    BulletShape takenRoad, takenWalls;
    {
        ShapeBuilds builds;
        builds.Start(&road, road, scale);
        builds.Start(&walls, walls, scale);
        builds.Start(&leftRunning, walls, scale);
        builds.Start(&road, road, scale);  // already under way: kept
        std::string error;
        takenWalls = builds.TakeOrBuild(&walls, walls, scale, false, error);
        takenRoad = builds.TakeOrBuild(&road, road, scale, false, error);
        EXPECT_EQ(error, "");
    }
    ExpectSameShape(takenRoad, OnTheSpot(road, scale, false));
    ExpectSameShape(takenWalls, OnTheSpot(walls, scale, false));
}

// A build started for other triangles, another scale or a shape that must now be convex is
// not the one asked for: what comes back is what the spot builds for the request.
TEST(ShapeBuildsTest, ARequestUnlikeTheStartedBuildGetsItsOwnShape) {
    const std::shared_ptr<const CollisionMesh> started = Hills(20.0f);
    const Vector3 one(1.0f, 1.0f, 1.0f);
    struct Case {
        const char* name;
        ColliderShape asked;
        Vector3 scale;
        bool mustBeConvex;
    };
    const Case cases[] = {
        {"other triangles", MeshShape(Hills(15.0f)), one, false},
        {"other scale", MeshShape(started), {2.0f, 1.0f, 1.0f}, false},
        {"on a dynamic body", MeshShape(started), one, true},
        {"made convex", MeshShape(started, true), one, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeBuilds builds;
        const int owner = 0;
        builds.Start(&owner, MeshShape(started), one);
        std::string error;
        const BulletShape taken = builds.TakeOrBuild(&owner, c.asked, c.scale, c.mustBeConvex, error);
        EXPECT_EQ(error, "");
        ExpectSameShape(taken, OnTheSpot(c.asked, c.scale, c.mustBeConvex));
    }
}

TEST(ShapeBuildsTest, ABrokenMeshStartedEarlyComesBackWithItsReason) {
    const ColliderShape broken =
        MeshShape(std::make_shared<const CollisionMesh>(CollisionMesh{{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {0, 1, 7}}));
    ShapeBuilds builds;
    const int owner = 0;
    builds.Start(&owner, broken, {1.0f, 1.0f, 1.0f});
    std::string error;
    const BulletShape taken = builds.TakeOrBuild(&owner, broken, {1.0f, 1.0f, 1.0f}, false, error);
    EXPECT_FALSE(taken.shape);
    EXPECT_EQ(error, "index 2 is 7 but there are only 3 vertices");
}

}  // namespace
