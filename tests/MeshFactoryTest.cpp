/*
 * Checks the geometry of generated meshes: unit normals, triangle winding, sizes, corner
 * positions, colours and the lazy making of deferred meshes. One parameterised test applies the
 * same vertex and triangle rules to a table of shapes, and separate tests pin down numbers for
 * ribbons and combined parts. Expected values follow from the input paths and transforms, so no
 * stored mesh data is needed.
 */
#include "platform/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    // False for flat shapes: on a plane the offset from the centre lies at right angles to the
    // normal, the dot product is 0, and the outward check would fail.
    bool convex;  // normals point away from the centre
};

// GoogleTest finds this by argument lookup and prints the name; without it a failing case would
// show up as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const std::vector<glm::vec3> kStraightPath{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
const std::vector<glm::vec3> kBendPath{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, NormalsAreUnitAndTrianglesFaceTheirNormals) {
    const auto mesh = GetParam().make();
    ASSERT_GT(mesh->triangleCount(), 0u);
    const glm::vec3 centre = mesh->bounds().center();
    const auto& p = mesh->positions();
    const auto& n = mesh->normals();
    for (std::size_t i = 0; i < p.size(); ++i) {
        ASSERT_NEAR(glm::length(n[i]), 1.0f, 1e-4f) << "vertex " << i;
        if (GetParam().convex) {
            EXPECT_GT(glm::dot(n[i], p[i] - centre), 0.0f) << "vertex " << i;
        }
    }
    // Front faces are clockwise seen from outside; in our left-handed world that is the side
    // cross(b - a, c - a) points to, so it must agree with the normals the lighting uses.
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        // A triangle without area has no facing to compare, and its cross product of about zero
        // would fail the check below.
        if (glm::length(face) < 1e-6f) continue;
        for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, n[idx[t + k]]), 0.0f) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box", [] { return MeshFactory::Box({1.0f, 2.0f, 3.0f}); }, true},
        ShapeCase{"Sphere", [] { return MeshFactory::Sphere(1.5f, 8, 12); }, true},
        ShapeCase{"Cylinder", [] { return MeshFactory::Cylinder(0.4f, 0.3f, 10); }, true},
        ShapeCase{"Plane", [] { return MeshFactory::Plane(4.0f, 2.0f); }, false},
        ShapeCase{"FlatRibbon", [] { return MeshFactory::Ribbon(kBendPath, 4.0f); }, false},
        ShapeCase{"RibbonSlab", [] { return MeshFactory::Ribbon(kStraightPath, 4.0f, glm::vec3(0, 1, 0), 0.5f); },
                  true},
        ShapeCase{"Wall", [] { return MeshFactory::Wall(kStraightPath, 1.0f, 0.2f); }, true},
        ShapeCase{"CombinedMirrored",
                  [] {
                      // A scale of -2 in x mirrors the box. Kept in the same index order, its
                      // triangles would turn against their normals, so Combine has to reverse the
                      // winding for this row to pass.
                      const std::vector<MeshPart> parts{
                          {MeshFactory::Box(glm::vec3(1.0f)), glm::scale(glm::mat4(1.0f), {-2.0f, 1.0f, 1.0f})}};
                      return MeshFactory::Combine(parts);
                  },
                  true}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return shape.param.name; });

TEST(MeshFactoryTest, RibbonKeepsItsWidthOnStraightsBendsAndSlopes) {
    const auto straight = MeshFactory::Ribbon(kStraightPath, 4.0f);
    EXPECT_FLOAT_EQ(straight->bounds().size().x, 4.0f);
    EXPECT_FLOAT_EQ(straight->bounds().size().z, 10.0f);

    // A right-angle bend: the corners are mitred, so both legs stay 2 m wide up to the turn.
    const auto bend = MeshFactory::Ribbon(kBendPath, 2.0f);
    const auto hasVertexAt = [&bend](const glm::vec3& corner) {
        return std::any_of(bend->positions().begin(), bend->positions().end(),
                           [&corner](const glm::vec3& p) { return glm::distance(p, corner) < 1e-4f; });
    };
    // The path runs along +z, then turns to +x at z = 10. With a half width of 1 the outer edges x
    // = -1 and z = 11 meet here, and the inner edges x = 1 and z = 9 meet at the other corner.
    EXPECT_TRUE(hasVertexAt({-1.0f, 0.0f, 11.0f}));
    EXPECT_TRUE(hasVertexAt({1.0f, 0.0f, 9.0f}));

    // Rises 3 over a run of 10. The width is measured across the path, so the slope must leave the
    // x extent at 4.
    const std::vector<glm::vec3> ramp{{0, 0, 0}, {0, 3, 10}};
    EXPECT_NEAR(MeshFactory::Ribbon(ramp, 4.0f)->bounds().size().x, 4.0f, 1e-5f);
}

TEST(MeshFactoryTest, RibbonNeedsTwoPointsAndOneUpPerPoint) {
    const std::vector<glm::vec3> single{{0, 0, 0}};
    // Too few points give an empty mesh, whereas a wrong number of up vectors throws: here one for
    // three points.
    EXPECT_EQ(MeshFactory::Ribbon(single, 4.0f)->triangleCount(), 0u);
    const std::vector<glm::vec3> ups{{0, 1, 0}};
    EXPECT_THROW(MeshFactory::Ribbon(kStraightPath, 4.0f, ups), std::invalid_argument);
}

TEST(MeshFactoryTest, CombinePlacesPartsAndTintsThem) {
    const auto box = MeshFactory::Box(glm::vec3(1.0f));
    // The unit box is centred on its origin, so the parts span y from 0 to 1 and from 1 to 2,
    // which gives the bounds 0 to 2 below.
    const std::vector<MeshPart> parts{
        {box, glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f})},
        {box, glm::translate(glm::mat4(1.0f), {0.0f, 1.5f, 0.0f}), glm::vec4(0.1f, 0.1f, 0.1f, 1.0f)}};
    const auto car = MeshFactory::Combine(parts);

    EXPECT_EQ(car->triangleCount(), 2 * box->triangleCount());
    EXPECT_NEAR(car->bounds().min.y, 0.0f, 1e-6f);
    EXPECT_NEAR(car->bounds().max.y, 2.0f, 1e-6f);
    ASSERT_EQ(car->colors().size(), car->positions().size());
    // The first part has no tint but still needs a colour per vertex once another part has one,
    // and white fills it in. Parts are appended in order, so the last vertex belongs to the tinted
    // box.
    EXPECT_EQ(car->colors().front(), glm::vec4(1.0f));
    EXPECT_EQ(car->colors().back(), glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
}

}  // namespace

// A deferred mesh is made once, when something first asks for it, and holds what the maker made;
// a made mesh the maker still shares keeps its triangles.
TEST(MeshFactoryTest, DeferredMeshIsMadeOnceOnFirstAskAndLeavesASharedMakingWhole) {
    const std::shared_ptr<Mesh> box = MeshFactory::Box({1.0f, 2.0f, 3.0f});
    int made = 0;
    // The maker captures by reference, so the counter and the box must still exist when the mesh
    // is first asked for something.
    const std::shared_ptr<Mesh> deferred = Mesh::Deferred([&] {
        ++made;
        return box;
    });
    EXPECT_EQ(made, 0);
    // The first question triggers the making; the ones after it must reuse the result, which the
    // count of 1 confirms.
    EXPECT_EQ(deferred->bounds().max, box->bounds().max);
    EXPECT_EQ(deferred->triangleCount(), box->triangleCount());
    EXPECT_EQ(deferred->positions(), box->positions());
    EXPECT_EQ(deferred->normals(), box->normals());
    EXPECT_EQ(deferred->indices(), box->indices());
    EXPECT_EQ(made, 1);
    // Six faces of two triangles each. The test still holds this box, so the deferred mesh may not
    // empty it to fill itself.
    EXPECT_EQ(box->triangleCount(), 12u);

    // Here nobody else holds the made mesh, and the result must be just as complete.
    const std::shared_ptr<Mesh> alone = Mesh::Deferred([] { return MeshFactory::Box({1.0f, 1.0f, 1.0f}); });
    EXPECT_EQ(alone->triangleCount(), 12u);
    // A maker that returns null yields an empty mesh, not a failure.
    EXPECT_EQ(Mesh::Deferred([] { return std::shared_ptr<Mesh>(); })->triangleCount(), 0u);
}
