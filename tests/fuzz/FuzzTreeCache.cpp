// A kept search tree as a level load reads it back for its mesh: any bytes are either refused or
// give a tree in which a ray down through each triangle meets that triangle, so no wheel can
// fall through the road.
#include "platform/physics/backend/TreeCache.h"
#include "platform/storage/File.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The mesh the seeds were kept for: a rolling 5 x 5 grid of corners, 32 triangles.
struct Mesh {
    // Flat x, y, z triples, so corner v starts at element 3 * v; the 25 corners fill 75 entries.
    std::vector<btScalar> vertices;
    // Three corner numbers per triangle, two triangles per cell: 4 x 4 cells give 96 entries.
    std::vector<int> indices;
};

const Mesh& Grid() {
    static const Mesh mesh = [] {
        Mesh m;
        constexpr int kSide = 5;
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                m.vertices.insert(m.vertices.end(), {static_cast<btScalar>(x), std::sin(0.7f * x) * std::cos(0.5f * z),
                                                     static_cast<btScalar>(z)});
        for (int z = 0; z + 1 < kSide; ++z)
            for (int x = 0; x + 1 < kSide; ++x) {
                // For x = 1, z = 2 the corners are a = 11, b = 12, c = 16, d = 17, giving
                // triangles (11, 16, 12) and (12, 16, 17), which share the edge from b to c.
                const int a = z * kSide + x, b = a + 1, c = a + kSide, d = c + 1;
                m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
            }
        return m;
    }();
    return mesh;
}

struct Met : btTriangleCallback {
    int wanted = -1;
    bool met = false;
    // A ray can reach several triangles, so the flag stays set once the wanted one has come up,
    // whatever follows it.
    void processTriangle(btVector3*, int, int index) override { met = met || index == wanted; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once per process, on the first input. mkdtemp replaces the X's in place, so `pattern`
    // holds the real folder name when it reaches SetFolder.
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-fuzz-trees-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        TreeCache::SetFolder(pattern);
        return std::filesystem::path(pattern);
    }();
    const Mesh& mesh = Grid();
    const TreeCache::MeshKey key = TreeCache::KeyOf(mesh.vertices, mesh.indices);
    if (!File::WriteAllBytes(key.file.string(), std::vector<uint8_t>(data, data + size))) std::abort();
    std::string warning;
    std::unique_ptr<btOptimizedBvh> tree = TreeCache::Load(key, mesh.vertices, mesh.indices, warning);
    // Refusing the bytes is a pass; only a tree that was accepted has to prove itself below.
    if (!tree) return 0;

    // The part only points into the mesh's vectors, which must outlive the shape; the static grid
    // does.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.vertices.size() / 3);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    btTriangleIndexVertexArray triangles;
    triangles.addIndexedMesh(part, PHY_INTEGER);
    // The last argument stops the shape from building a tree of its own, so the rays go through
    // the loaded one. The shape does not own that tree: `tree` frees it, after the shape is gone.
    btBvhTriangleMeshShape shape(&triangles, true, false);
    shape.setOptimizedBvh(tree.get());
    for (int t = 0; t < part.m_numTriangles; ++t) {
        btVector3 centre(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            const int v = mesh.indices[static_cast<size_t>(3 * t + k)];
            // The mean of the three corners lies inside the triangle, away from its edges.
            // Triangle 0 has corners 0, 5 and 1, so its x and z are both 1/3.
            centre += btVector3(mesh.vertices[3 * v], mesh.vertices[3 * v + 1], mesh.vertices[3 * v + 2]) / 3;
        }
        Met met;
        met.wanted = t;
        // The grid's heights stay within -1 and 1, so five metres each way starts the ray above
        // the surface and ends it below.
        shape.performRaycast(&met, centre + btVector3(0, 5, 0), centre - btVector3(0, 5, 0));
        if (!met.met) std::abort();
    }
    return 0;
}
