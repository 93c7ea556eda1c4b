// Triangle mesh shapes built ahead on worker threads: also built alone under ThreadSanitizer.
#include "platform/physics/backend/ShapeBuilds.h"
#include "support/ShapeChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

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
