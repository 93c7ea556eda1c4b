/*
 * Turns a collider's description and world scale into a Bullet shape, together with the memory
 * that shape reads from. Boxes, spheres and capsules use the absolute scale and are held to a
 * minimum size. Meshes are checked first, then become a convex hull or a triangle mesh. The
 * triangle path has a fixed order: fill the vertex and index buffers, point Bullet at them, hand
 * over the bounding box, then make the shape around a cached or newly built search tree.
 */
#include "platform/physics/backend/BulletShape.h"

#include "platform/physics/backend/BulletMath.h"
#include "platform/log/Debug.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Least half extent or radius, so a collider scaled to zero still gives Bullet a positive size: a
// box of height 0 gets a half height of 0.001.
constexpr float kMinExtent = 1e-3f;

// Shapes are built on worker threads too.
int NextMeshSerial() {
    static std::atomic<int> serial{0};
    return ++serial;
}

constexpr float kDefaultMargin = 0.04f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::string ValidateMesh(const CollisionMesh* mesh) {
    if (!mesh || mesh->vertices.empty()) return "the mesh has no vertices";
    if (mesh->indices.empty() || mesh->indices.size() % 3 != 0)
        return "the mesh has " + std::to_string(mesh->indices.size()) + " indices, not a whole number of triangles";
    // The last allowed index is one below the vertex count: with 4 vertices, index 4 is refused.
    // Bullet gets raw pointers, so a larger index would read past the vertex buffer.
    for (size_t i = 0; i < mesh->indices.size(); ++i)
        if (mesh->indices[i] >= mesh->vertices.size())
            return "index " + std::to_string(i) + " is " + std::to_string(mesh->indices[i]) + " but there are only " +
                   std::to_string(mesh->vertices.size()) + " vertices";
    return {};
}
// The box a triangle mesh shape works out from its triangles when it is made, handed to it
// ready: Bullet would walk every triangle six times for it. Along each axis the bound is the
// first corner met, in triangle order, with the greatest (least) value, moved out by the
// shape's margin, which starts at 0; the same sum keeps the sign of a zero bound.
void GiveMeshBox(const btTriangleIndexVertexArray& triangles, const std::vector<btScalar>& vertices,
                 const std::vector<int>& indices) {
    constexpr btScalar kMargin = 0.0f;
    btVector3 most(0.0f, 0.0f, 0.0f), least(0.0f, 0.0f, 0.0f);
    btScalar mostSeen[3], leastSeen[3];
    for (int axis = 0; axis < 3; ++axis) mostSeen[axis] = leastSeen[axis] = btScalar(-BT_LARGE_FLOAT);
    for (const int index : indices) {
        const btScalar* corner = &vertices[3 * static_cast<size_t>(index)];
        for (int axis = 0; axis < 3; ++axis) {
            if (corner[axis] > mostSeen[axis]) {
                mostSeen[axis] = corner[axis];
                most[axis] = corner[axis];
            }
            // The least value is found as the greatest negated one: corners 2, -3 and 1 give -2, 3
            // and -1, so -3 is kept.
            if (-corner[axis] > leastSeen[axis]) {
                leastSeen[axis] = -corner[axis];
                least[axis] = corner[axis];
            }
        }
    }
    btVector3 lo, hi;
    for (int axis = 0; axis < 3; ++axis) {
        hi[axis] = most[axis] + kMargin;
        lo[axis] = least[axis] - kMargin;
    }
    // The mesh shape's constructor looks for this box, so it has to be set before the shape is
    // made.
    triangles.setPremadeAabb(lo, hi);
}

}  // namespace

BulletShape BulletShape::Build(const ColliderShape& d, const Vector3& scale, bool mustBeConvex, std::string& error) {
    BulletShape out;
    const Vector3 s = Abs(scale);
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 half = glm::max(glm::vec3(Abs(d.size) * s * 0.5f), glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // Bullet shrinks boxes by their margin: keep thin boxes from turning inside out.
            box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere stays a sphere under uneven scale and takes the largest factor: radius 0.5
            // at scale (1, 2, 3) gives 1.5.
            out.shape = std::make_unique<btSphereShape>(std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent));
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float axisScale = s[axis];
            const float sideScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // Needed before the straight part is worked out: height 2 with radius 0.5 leaves 1,
            // while height 0.5 would leave -0.5 and is held at 0, which is a plain sphere.
            const float radius = std::max(std::fabs(d.radius) * sideScale, kMinExtent);
            // Bullet measures the straight part only; the height given includes both caps.
            const float straight = std::max(std::fabs(d.height) * axisScale - 2.0f * radius, 0.0f);
            if (axis == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            else if (axis == 1)
                out.shape = std::make_unique<btCapsuleShape>(radius, straight);
            else
                out.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            error = ValidateMesh(d.mesh.get());
            // Leaves before the mesh pointer is followed, since it may be null.
            if (!error.empty()) return out;
            const CollisionMesh& mesh = *d.mesh;
            if (d.convex || mustBeConvex) {
                // Points are added without refreshing the hull's box each time (the false), so it
                // is worked out once after the loop. The hull keeps its own points, and the
                // buffers in the result stay empty.
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : mesh.vertices) hull->addPoint(ToBullet(Vector3::Scale(v, scale)), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                out.shape = std::move(hull);
                break;
            }
            out.vertices.reserve(mesh.vertices.size() * 3);
            for (const Vector3& v : mesh.vertices) {
                const Vector3 p = Vector3::Scale(v, scale);
                out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
            }
            out.indices.assign(mesh.indices.begin(), mesh.indices.end());
            // The part holds raw pointers into the two vectors, so they must not grow or be
            // refilled while the shape is alive. Moving the whole struct is fine, as a moved
            // vector keeps its buffer.
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(out.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(mesh.vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            out.triangles = std::make_unique<btTriangleIndexVertexArray>();
            out.triangles->addIndexedMesh(part, PHY_INTEGER);
            GiveMeshBox(*out.triangles, out.vertices, out.indices);
            const TreeCache::MeshKey key = TreeCache::KeyOf(out.vertices, out.indices);
            std::string warning;
            out.tree = TreeCache::Load(key, out.vertices, out.indices, warning);
            if (out.tree) {
                // The false stops Bullet from building a tree of its own. The shape does not own
                // the tree it is given, so the result has to carry it.
                auto shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true, false);
                shape->setOptimizedBvh(out.tree.get());
                out.shape = std::move(shape);
            } else {
                // Here the constructor builds the tree and the shape owns it, so the result's own
                // tree pointer stays null.
                auto shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
                TreeCache::Store(key, *shape->getOptimizedBvh(), warning);
                out.shape = std::move(shape);
            }
            if (!warning.empty()) Debug::LogWarning(warning);
            // RayBatch compares this number as well as the shape's address before it reuses
            // triangles it has kept.
            out.shape->setUserIndex(NextMeshSerial());
            out.isMesh = true;
            break;
        }
    }
    return out;
}
