#include "platform/log/LogCapture.h"
#include "platform/physics/backend/TreeCache.h"
#include "support/Bounded.h"
#include "support/ShapeChecks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<char>;

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TreeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = UniqueTempDir("racer-trees");
        TreeCache::SetFolder(folder_);
    }
    void TearDown() override {
        TreeCache::SetFolder({});
        std::filesystem::remove_all(folder_);
    }

    static BulletShape Build(const ColliderShape& description) {
        std::string error;
        BulletShape shape = BulletShape::Build(description, {1.0f, 1.0f, 1.0f}, false, error);
        EXPECT_EQ(error, "");
        return shape;
    }
    static std::filesystem::path FileOf(const BulletShape& shape) { return TreeCache::KeyOf(shape.vertices, shape.indices).file; }
    static btOptimizedBvh& TreeOf(const BulletShape& shape) {
        return *static_cast<btBvhTriangleMeshShape&>(*shape.shape).getOptimizedBvh();
    }
    // Keeps the tree of `collider` as `spoil` leaves it, through the cache itself, so that its
    // checksum holds and only the checks of the tree against its mesh can catch the change.
    static void KeepSpoilt(const ColliderShape& collider, const std::function<void(btOptimizedBvh&)>& spoil) {
        BulletShape spoilt = Build(collider);
        spoil(TreeOf(spoilt));
        std::string warning;
        TreeCache::Store(TreeCache::KeyOf(spoilt.vertices, spoilt.indices), TreeOf(spoilt), warning);
        EXPECT_EQ(warning, "");
    }

    std::filesystem::path folder_;
};

// The first build keeps its tree; the next reads it back and is the very shape, down to the
// tree's subtree headers, which the rays of a race walk.
TEST_F(TreeCacheTest, AKeptTreeReadBackIsTheTreeBuilt) {
    const ColliderShape hills = MeshShape(Hills(25.0f));
    const BulletShape built = Build(hills);
    EXPECT_FALSE(built.tree);
    ASSERT_TRUE(std::filesystem::exists(FileOf(built)));
    const BulletShape read = Build(hills);
    ASSERT_TRUE(read.tree);
    ExpectSameShape(read, built);
    auto& a = static_cast<btBvhTriangleMeshShape&>(*read.shape).getOptimizedBvh()->getSubtreeInfoArray();
    auto& b = static_cast<btBvhTriangleMeshShape&>(*built.shape).getOptimizedBvh()->getSubtreeInfoArray();
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof a[i]), 0) << i;
}

// A damaged or foreign file is named with its fault, the tree is built as if none were kept,
// and the good tree replaces the file.
TEST_F(TreeCacheTest, ADamagedFileIsNamedAndTheTreeBuiltAgain) {
    const ColliderShape hills = MeshShape(Hills(20.0f));
    const ColliderShape other = MeshShape(Hills(12.0f));
    const BulletShape fresh = Build(hills);
    const std::filesystem::path file = FileOf(fresh);
    const Bytes good = ReadBytes(file);
    const std::filesystem::path otherFile = FileOf(Build(other));
    ASSERT_GT(good.size(), 200u);
    // Two leaves side by side under one node, for a tree that names one triangle twice and so
    // leaves another out while every box still holds its leaf.
    const auto& built = TreeOf(fresh).getQuantizedNodeArray();
    int pair = 0;
    while (built[pair].isLeafNode() || !built[pair + 1].isLeafNode() || !built[pair + 2].isLeafNode()) ++pair;
    const int leaf = pair + 1;
    const auto nodes = [](btOptimizedBvh& tree) -> QuantizedNodeArray& { return tree.getQuantizedNodeArray(); };

    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string fault;  // empty: dropped without a word
    };
    const Case cases[] = {
        {"cut in the header", [&] { WriteBytes(file, Bytes(good.begin(), good.begin() + 20)); }, "is cut short"},
        {"not a tree", [&] { Bytes b = good; b[0] = 'X'; WriteBytes(file, b); }, "is not a kept tree"},
        {"another mesh's tree", [&] { std::filesystem::copy_file(otherFile, file, std::filesystem::copy_options::overwrite_existing); },
         "is for other triangles"},
        {"cut in the tree", [&] { WriteBytes(file, Bytes(good.begin(), good.end() - 16)); }, "is not the size its header gives"},
        {"a flipped byte", [&] { Bytes b = good; b[b.size() - 40] ^= 0x10; WriteBytes(file, b); }, "is damaged"},
        {"from another Bullet", [&] { Bytes b = good; b[8] ^= 1; WriteBytes(file, b); }, ""},
        // The rest keep their checksum.
        {"a node pointing out",
         [&] { KeepSpoilt(hills, [&](btOptimizedBvh& t) { nodes(t)[0].m_escapeIndexOrTriangleIndex = -(nodes(t).size() + 5); }); },
         "is wrong: node 0 points outside the tree"},
        // One quantum: a check that compared unquantized boxes with some slack would let it by.
        {"a leaf's box one step short of its triangle",
         [&] { KeepSpoilt(hills, [&](btOptimizedBvh& t) { nodes(t)[leaf].m_quantizedAabbMax[1] -= 2; }); },
         "is wrong: node " + std::to_string(leaf) + "'s box does not hold its triangle"},
        {"a leaf's box starting one step past its triangle",
         [&] { KeepSpoilt(hills, [&](btOptimizedBvh& t) { nodes(t)[leaf].m_quantizedAabbMin[0] += 2; }); },
         "is wrong: node " + std::to_string(leaf) + "'s box does not hold its triangle"},
        {"the root's box shrunk to a sliver",
         [&] {
             KeepSpoilt(hills, [&](btOptimizedBvh& t) {
                 nodes(t)[0].m_quantizedAabbMax[0] = nodes(t)[0].m_quantizedAabbMin[0] + 1;
             });
         },
         "is wrong: node 0's box does not hold its children"},
        {"an inner node's box emptied",
         [&] {
             KeepSpoilt(hills, [&](btOptimizedBvh& t) {
                 for (int axis = 0; axis < 3; ++axis) nodes(t)[pair].m_quantizedAabbMax[axis] = nodes(t)[pair].m_quantizedAabbMin[axis];
             });
         },
         "is wrong: node " + std::to_string(pair) + "'s box does not hold its children"},
        {"a triangle named twice, one left out",
         [&] { KeepSpoilt(hills, [&](btOptimizedBvh& t) { nodes(t)[leaf + 1] = nodes(t)[leaf]; }); },
         "is wrong: node " + std::to_string(leaf + 1) + " names triangle " + std::to_string(built[leaf].getTriangleIndex()) +
             " again"},
        {"quantized over a smaller space than the mesh's",
         [&] {
             KeepSpoilt(hills, [&](btOptimizedBvh& t) { t.setQuantizationValues({-5.0f, -1.0f, -5.0f}, {5.0f, 1.0f, 5.0f}, 0.0f); });
         },
         "is wrong: boxed short of its mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, good);
        c.damage();
        LogCapture log;
        const BulletShape rebuilt = Build(hills);
        EXPECT_FALSE(rebuilt.tree);
        ExpectSameShape(rebuilt, fresh);
        if (c.fault.empty())
            EXPECT_FALSE(log.AnyLineContains("physics:"));
        else
            EXPECT_TRUE(log.Contains("physics: the kept tree " + file.string() + " " + c.fault + "; building it again"))
                << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_EQ(ReadBytes(file), good);
    }
}

// A pipe where a tree is kept is neither waited on nor read, and the tree built replaces it.
TEST_F(TreeCacheTest, APipeForAKeptTreeIsNotWaitedOn) {
    const ColliderShape hills = MeshShape(Hills(8.0f));
    const std::filesystem::path file = FileOf(Build(hills));
    const Bytes good = ReadBytes(file);
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    // In a child, so that a load that waits on the pipe fails the test instead of hanging it.
    const std::optional<int> built = RunBounded([&] {
        LogCapture log;
        const bool read = Build(hills).tree != nullptr;
        return !read && log.AnyLineContains("the kept tree " + file.string() + " is not a regular file") ? 0 : 1;
    });
    ASSERT_TRUE(built) << "the load waited on the pipe";
    EXPECT_EQ(*built, 0) << "the tree must be built, with the pipe named in the log";
    EXPECT_EQ(ReadBytes(file), good);
}

// With no folder set (tests, tools) nothing is read or written.
TEST_F(TreeCacheTest, NoFolderKeepsNoTrees) {
    TreeCache::SetFolder({});
    const ColliderShape hills = MeshShape(Hills(10.0f));
    Build(hills);
    EXPECT_FALSE(Build(hills).tree);
    EXPECT_TRUE(!std::filesystem::exists(folder_) || std::filesystem::is_empty(folder_));
}

// The box a mesh shape is handed is the one Bullet works out from the triangles itself: an
// unused corner far out is left out, and a bound of zero keeps the sign Bullet gives it.
TEST_F(TreeCacheTest, AMeshShapeHasTheBoxBulletWorksOutFromItsTriangles) {
    struct Case {
        const char* name;
        std::vector<Vector3> corners;
    };
    const Case cases[] = {
        {"hills", MeshShape(Hills(6.0f)).mesh->vertices},
        {"a zero of each sign, minus first", {{-0.0f, 1.0f, 0.0f}, {0.0f, -0.0f, 2.0f}, {3.0f, 0.0f, -0.0f}}},
        {"a zero of each sign, plus first", {{0.0f, -0.0f, -0.0f}, {-0.0f, 0.0f, 2.0f}, {-3.0f, 0.0f, 0.0f}}},
        {"all below zero", {{-1.0f, -2.0f, -3.0f}, {-4.0f, -5.0f, -6.0f}, {-7.0f, -0.5f, -0.25f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionMesh mesh;
        mesh.vertices = c.corners;
        mesh.vertices.push_back({500.0f, -500.0f, 500.0f});  // used by no triangle
        for (size_t i = 0; i + 3 <= c.corners.size(); ++i)
            mesh.indices.insert(mesh.indices.end(), {static_cast<uint32_t>(i), static_cast<uint32_t>((i + 1) % c.corners.size()),
                                                     static_cast<uint32_t>((i + 2) % c.corners.size())});
        if (mesh.indices.empty()) mesh.indices = {0, 1, 2};
        const BulletShape given = Build(MeshShape(std::make_shared<const CollisionMesh>(mesh)));

        // The same triangles with nothing handed over, so Bullet walks them.
        btTriangleIndexVertexArray own;
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(given.indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(given.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(given.vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(given.vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        own.addIndexedMesh(part, PHY_INTEGER);
        const btBvhTriangleMeshShape walked(&own, true);

        const auto& shape = static_cast<const btBvhTriangleMeshShape&>(*given.shape);
        EXPECT_EQ(std::memcmp(&shape.getLocalAabbMin(), &walked.getLocalAabbMin(), 3 * sizeof(btScalar)), 0);
        EXPECT_EQ(std::memcmp(&shape.getLocalAabbMax(), &walked.getLocalAabbMax(), 3 * sizeof(btScalar)), 0);
    }
}

}  // namespace
