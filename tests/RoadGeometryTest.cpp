/*
 * Builds small roads in memory and checks what RoadGeometry makes of them. Road turns a list of
 * points into a LevelData with fixed dimensions, a RoadGeometry function derives a mesh or a list
 * of stretches from it, and the tests measure vertex extremes, normals or start and end distances.
 * The expected numbers follow from the dimensions set in Road, so the two must change together.
 */
#include "scenes/level/RoadGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Half the width is 5, so the road's edges lie at 5 to either side of the route and the walls
// reach from 5 to 5.5.
LevelData Road(std::vector<Vector3> route, std::vector<LevelData::OpenEdge> openEdges = {}) {
    LevelData level;
    level.route = RouteSpline(std::move(route));
    level.roadWidth = 10.0f;
    level.roadThickness = 0.8f;
    level.wallHeight = 1.2f;
    level.wallThickness = 0.5f;
    level.openEdges = std::move(openEdges);
    return level;
}

// Running straight along +z makes x the offset from the centre line and z the distance travelled,
// so tests can read both directly off a vertex.
const std::vector<Vector3> kStraight{{0, 0, 0}, {0, 0, 150}, {0, 0, 300}};
// The points turn in x and z but stay at height 0, so any tilt in the top's normals comes from the
// mesh and not from the route.
const std::vector<Vector3> kFlatBends{{0, 0, 0}, {0, 0, 60}, {30, 0, 100}, {80, 0, 110}, {120, 0, 160}, {120, 0, 240}};

TEST(RoadGeometry, SurfaceIsTheRoadWidthWithItsSkirtBelow) {
    const auto mesh = RoadGeometry::Surface(Road(kStraight));
    ASSERT_GT(mesh->triangleCount(), 0u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, maxZ = -1e9f;
    for (const glm::vec3& p : mesh->positions()) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        maxZ = std::max(maxZ, p.z);
    }
    EXPECT_NEAR(minX, -5.0f, 1e-3f);
    EXPECT_NEAR(maxX, 5.0f, 1e-3f);
    EXPECT_NEAR(maxY, 0.0f, 1e-3f);
    EXPECT_NEAR(minY, -0.8f, 1e-3f);
    EXPECT_NEAR(maxZ, 300.0f, 1e-2f);
}

TEST(RoadGeometry, TopOfAFlatRoadFacesStraightUpThroughEveryBend) {
    const LevelData level = Road(kFlatBends);
    const auto mesh = RoadGeometry::Surface(level);
    std::size_t top = 0;
    for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
        if (std::fabs(mesh->positions()[i].y) > 1e-3f) continue;  // skirt and underside
        const glm::vec3 n = mesh->normals()[i];
        if (std::fabs(n.y) < 0.5f) continue;  // the skirt's upper edge
        EXPECT_GT(n.y, 0.9999f) << "vertex " << i;
        ++top;
    }
    // Guards against the filters above skipping every vertex, and asks for more top vertices than
    // there are whole steps along the route.
    EXPECT_GT(top, static_cast<std::size_t>(level.route.length() / RoadGeometry::kStep));
}

TEST(RoadGeometry, WallsStandAtTheEdgesOfWalledStretchesOnly) {
    // Open on the left from 100 to 200 m; along +z the left is -x.
    const auto mesh = RoadGeometry::Walls(Road(kStraight, {{100.0f, 200.0f, RoadSide::Left}}));
    ASSERT_GT(mesh->triangleCount(), 0u);
    bool rightInTheGap = false;
    float innerFace = 1e9f, outerFace = 0.0f, top = 0.0f;
    for (const glm::vec3& p : mesh->positions()) {
        if (p.x < 0.0f) {
            // The half metre of slack at each end lets the wall finish at 100 and start again at
            // 200 without a rounding error failing the test.
            EXPECT_FALSE(p.z > 100.5f && p.z < 199.5f) << "left wall at z " << p.z;
        } else if (p.z > 100.5f && p.z < 199.5f) {
            rightInTheGap = true;
        }
        innerFace = std::min(innerFace, std::fabs(p.x));
        outerFace = std::max(outerFace, std::fabs(p.x));
        top = std::max(top, p.y);
        EXPECT_GE(p.y, -1e-4f);
    }
    EXPECT_TRUE(rightInTheGap);
    EXPECT_NEAR(innerFace, 5.0f, 1e-3f);
    EXPECT_NEAR(outerFace, 5.5f, 1e-3f);
    EXPECT_NEAR(top, 1.2f, 1e-3f);
}

struct StretchCase {
    const char* name;
    std::vector<LevelData::OpenEdge> open;
    RoadSide side;
    std::vector<std::pair<float, float>> walled;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class WalledStretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(WalledStretches, AreTheRoadLessItsOpenEdges) {
    const LevelData level = Road(kStraight, GetParam().open);
    const auto walled = RoadGeometry::WalledStretches(level, GetParam().side);
    // Stops here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(walled.size(), GetParam().walled.size());
    for (std::size_t i = 0; i < walled.size(); ++i) {
        EXPECT_NEAR(walled[i].first, GetParam().walled[i].first, 1e-2f) << i;
        EXPECT_NEAR(walled[i].second, GetParam().walled[i].second, 1e-2f) << i;
    }
}

// In OverlappingEdgesMerge the edges come out of order: 150 to 220 and 100 to 160 join into 100 to
// 220, leaving 0 to 100 and 220 to 300. OpenToTheEnds expects no empty stretch at 0 or at 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalledStretches,
    ::testing::Values(
        StretchCase{"NoOpenEdges", {}, RoadSide::Left, {{0.0f, 300.0f}}},
        StretchCase{"OtherSideOpen", {{50.0f, 80.0f, RoadSide::Right}}, RoadSide::Left, {{0.0f, 300.0f}}},
        StretchCase{"BothSidesOpen", {{50.0f, 80.0f, RoadSide::Both}}, RoadSide::Right, {{0.0f, 50.0f}, {80.0f, 300.0f}}},
        StretchCase{"OverlappingEdgesMerge",
                    {{150.0f, 220.0f, RoadSide::Left}, {100.0f, 160.0f, RoadSide::Both}},
                    RoadSide::Left,
                    {{0.0f, 100.0f}, {220.0f, 300.0f}}},
        StretchCase{"OpenToTheEnds", {{0.0f, 40.0f, RoadSide::Left}, {260.0f, 300.0f, RoadSide::Left}}, RoadSide::Left,
                    {{40.0f, 260.0f}}}));

}  // namespace
