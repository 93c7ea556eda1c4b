#include "platform/physics/backend/TreeCache.h"

#include "platform/storage/File.h"
#include "platform/storage/OpenedFile.h"

#include <LinearMath/btScalar.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

// The layout's version is in both the file's name and its magic, so builds with other layouts
// keep their trees beside ours instead of replacing them.
constexpr char kMagic[8] = {'R', 'C', 'R', 'T', 'R', 'E', 'E', '2'};

struct Header {
    char magic[8];
    uint32_t bulletVersion;
    uint32_t nodeSize;
    uint64_t vertexCount;
    uint64_t indexCount;
    uint64_t meshHash;
    uint64_t nodeCount;
    uint64_t subtreeCount;
    uint64_t bodyHash;
};

// The tree's own settings, as Bullet holds them.
struct Settings {
    btVector3 aabbMin;
    btVector3 aabbMax;
    btVector3 quantization;
    int32_t usedNodes;
    int32_t quantized;
    int32_t traversalMode;
    int32_t subtreeHeaderCount;
};

// Neither has padding, so a file's bytes are the same each time it is written.
static_assert(sizeof(Header) == 64 && sizeof(Settings) == 64);

// 64-bit FNV-1a over whole words: a key for a mesh and a check for damage, not a defence.
uint64_t Hash(const void* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& FolderSlot() {
    static std::filesystem::path folder;
    return folder;
}

// A tree filled from a file. Bullet keeps a tree's settings and nodes to itself; a tree of its
// own kind may set them, and read them off any other tree.
class KeptTree final : public btOptimizedBvh {
public:
    static Settings SettingsOf(const btQuantizedBvh& tree) {
        Settings s{};
        s.aabbMin = tree.*(&KeptTree::m_bvhAabbMin);
        s.aabbMax = tree.*(&KeptTree::m_bvhAabbMax);
        s.quantization = tree.*(&KeptTree::m_bvhQuantization);
        s.usedNodes = tree.*(&KeptTree::m_curNodeIndex);
        s.quantized = tree.*(&KeptTree::m_useQuantization) ? 1 : 0;
        s.traversalMode = tree.*(&KeptTree::m_traversalMode);
        s.subtreeHeaderCount = tree.*(&KeptTree::m_subtreeHeaderCount);
        return s;
    }
    static const QuantizedNodeArray& NodesOf(const btQuantizedBvh& tree) {
        return tree.*(&KeptTree::m_quantizedContiguousNodes);
    }
    static const BvhSubtreeInfoArray& SubtreesOf(const btQuantizedBvh& tree) {
        return tree.*(&KeptTree::m_SubtreeHeaders);
    }

    void Fill(const Settings& s, const btQuantizedBvhNode* nodes, int nodeCount, const btBvhSubtreeInfo* subtrees,
              int subtreeCount) {
        m_bvhAabbMin = s.aabbMin;
        m_bvhAabbMax = s.aabbMax;
        m_bvhQuantization = s.quantization;
        m_curNodeIndex = s.usedNodes;
        m_useQuantization = s.quantized != 0;
        m_traversalMode = static_cast<btTraversalMode>(s.traversalMode);
        m_subtreeHeaderCount = s.subtreeHeaderCount;
        m_quantizedContiguousNodes.resize(nodeCount);
        if (nodeCount > 0) std::memcpy(&m_quantizedContiguousNodes[0], nodes, sizeof(btQuantizedBvhNode) * nodeCount);
        m_SubtreeHeaders.resize(subtreeCount);
        if (subtreeCount > 0) std::memcpy(&m_SubtreeHeaders[0], subtrees, sizeof(btBvhSubtreeInfo) * subtreeCount);
    }
};

// A leaf names a triangle of the mesh, an inner node skips to a node inside the tree, and the
// tree is walked the way a freshly built one is.
std::string Checked(const Settings& s, const btQuantizedBvhNode* nodes, int64_t nodeCount,
                    const btBvhSubtreeInfo* subtrees, int64_t subtreeCount, size_t triangles) {
    const Settings fresh = KeptTree::SettingsOf(btOptimizedBvh());
    if (s.quantized != 1) return "not a compressed tree";
    if (s.traversalMode != fresh.traversalMode) return "walked in another order";
    const int64_t used = s.usedNodes;
    if (triangles == 0 || static_cast<size_t>(used) != 2 * triangles - 1 || nodeCount < used)
        return std::to_string(used) + " nodes for " + std::to_string(triangles) + " triangles";
    for (int64_t i = 0; i < used; ++i) {
        const btQuantizedBvhNode& node = nodes[i];
        const int64_t value = node.m_escapeIndexOrTriangleIndex;
        if (value >= 0) {
            if (node.getPartId() != 0 || static_cast<size_t>(node.getTriangleIndex()) >= triangles)
                return "node " + std::to_string(i) + " names no triangle of the mesh";
        } else if (-value > used - i) {
            return "node " + std::to_string(i) + " points outside the tree";
        }
    }
    if (s.subtreeHeaderCount != subtreeCount) return "of another number of subtrees";
    for (int64_t i = 0; i < subtreeCount; ++i) {
        const btBvhSubtreeInfo& subtree = subtrees[i];
        if (subtree.m_rootNodeIndex < 0 || subtree.m_subtreeSize < 1 || subtree.m_rootNodeIndex > used - subtree.m_subtreeSize)
            return "a subtree lies outside the tree";
    }
    return {};
}

int64_t SizeOf(const btQuantizedBvhNode& node) { return node.isLeafNode() ? 1 : node.getEscapeIndex(); }

template <typename Box>
bool Holds(const btQuantizedBvhNode& outer, const Box& inner) {
    for (int axis = 0; axis < 3; ++axis)
        if (outer.m_quantizedAabbMin[axis] > inner.m_quantizedAabbMin[axis] ||
            outer.m_quantizedAabbMax[axis] < inner.m_quantizedAabbMax[axis])
            return false;
    return true;
}

// The walk of a ray skips a node's whole range when the ray misses its box, and tests a leaf's
// triangle only when it meets the leaf's box: a box that falls short of its triangle, or of the
// boxes below it, lets the wheels through the road. A tree that passes Checked proves here that
// it is whole: every triangle in exactly one leaf whose box holds it, every inner node's box
// holding its two children, every subtree's box its root's.
std::string Proved(const KeptTree& tree, std::span<const btScalar> vertices, std::span<const int> indices) {
    const Settings s = KeptTree::SettingsOf(tree);
    const auto& nodes = KeptTree::NodesOf(tree);
    const auto& subtrees = KeptTree::SubtreesOf(tree);
    const size_t vertexCount = vertices.size() / 3;
    const auto corner = [&](int vertex) {
        return btVector3(vertices[3 * vertex], vertices[3 * vertex + 1], vertices[3 * vertex + 2]);
    };
    // The quantized space must hold every corner, so that quantizing is exact, monotone and
    // stays within 16 bits.
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar low = s.aabbMin[axis], high = s.aabbMax[axis], scale = s.quantization[axis];
        if (!std::isfinite(low) || !std::isfinite(high) || !(low < high) || !std::isfinite(scale) || !(scale > 0) ||
            !((high - low) * scale <= btScalar(65534)))
            return "quantized over a space it cannot hold";
    }
    for (const int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertexCount) return "for a mesh with other corners";
        const btVector3 p = corner(index);
        for (int axis = 0; axis < 3; ++axis)
            if (!(p[axis] >= s.aabbMin[axis] && p[axis] <= s.aabbMax[axis]))
                return "boxed short of its mesh";
    }

    const int64_t used = s.usedNodes;
    if (SizeOf(nodes[0]) != used) return "not one tree (its root holds " + std::to_string(SizeOf(nodes[0])) + " nodes)";
    std::vector<bool> named(indices.size() / 3, false);
    for (int64_t i = 0; i < used; ++i) {
        const btQuantizedBvhNode& node = nodes[static_cast<int>(i)];
        const std::string where = "node " + std::to_string(i);
        if (node.isLeafNode()) {
            const int triangle = node.getTriangleIndex();
            if (named[static_cast<size_t>(triangle)]) return where + " names triangle " + std::to_string(triangle) + " again";
            named[static_cast<size_t>(triangle)] = true;
            btVector3 low = corner(indices[3 * triangle]), high = low;
            for (int k = 1; k < 3; ++k) {
                low.setMin(corner(indices[3 * triangle + k]));
                high.setMax(corner(indices[3 * triangle + k]));
            }
            // Quantized as the build does it: the low corner rounded down, the high one up.
            btQuantizedBvhNode box{};
            tree.quantize(box.m_quantizedAabbMin, low, 0);
            tree.quantize(box.m_quantizedAabbMax, high, 1);
            if (!Holds(node, box)) return where + "'s box does not hold its triangle";
            continue;
        }
        // Checked keeps every range inside the tree, so the children read here exist.
        const int64_t size = SizeOf(node);
        const auto fill = [&] { return where + "'s children do not fill its range"; };
        if (size < 3) return fill();
        const int64_t left = i + 1;
        const int64_t right = left + SizeOf(nodes[static_cast<int>(left)]);
        if (right >= i + size || right + SizeOf(nodes[static_cast<int>(right)]) != i + size) return fill();
        if (!Holds(node, nodes[static_cast<int>(left)]) || !Holds(node, nodes[static_cast<int>(right)]))
            return where + "'s box does not hold its children";
    }
    for (int i = 0; i < subtrees.size(); ++i) {
        const btBvhSubtreeInfo& subtree = subtrees[i];
        const btQuantizedBvhNode& root = nodes[subtree.m_rootNodeIndex];
        if (subtree.m_subtreeSize != SizeOf(root)) return "subtree " + std::to_string(i) + " is not its root's size";
        btQuantizedBvhNode box{};
        std::memcpy(box.m_quantizedAabbMin, subtree.m_quantizedAabbMin, sizeof box.m_quantizedAabbMin);
        std::memcpy(box.m_quantizedAabbMax, subtree.m_quantizedAabbMax, sizeof box.m_quantizedAabbMax);
        if (!Holds(box, root)) return "subtree " + std::to_string(i) + "'s box does not hold its root";
    }
    return {};
}

}  // namespace

void TreeCache::SetFolder(const std::filesystem::path& folder) {
    const std::lock_guard lock(FolderMutex());
    FolderSlot() = folder;
}

std::filesystem::path TreeCache::Folder() {
    const std::lock_guard lock(FolderMutex());
    return FolderSlot();
}

TreeCache::MeshKey TreeCache::KeyOf(std::span<const btScalar> vertices, std::span<const int> indices) {
    MeshKey key;
    key.vertexCount = vertices.size();
    key.indexCount = indices.size();
    const std::filesystem::path folder = Folder();
    if (folder.empty()) return key;
    key.hash = Hash(indices.data(), indices.size_bytes(), Hash(vertices.data(), vertices.size_bytes()));
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.v2.tree", static_cast<unsigned long long>(key.hash));
    key.file = folder / name;
    return key;
}

std::unique_ptr<btOptimizedBvh> TreeCache::Load(const MeshKey& key, std::span<const btScalar> vertices,
                                                std::span<const int> indices, std::string& warning) {
    if (key.file.empty()) return nullptr;
    const std::filesystem::path& path = key.file;
    const auto fault = [&](const std::string& why) {
        warning = "physics: the kept tree " + path.string() + " is " + why + "; building it again";
        return nullptr;
    };
    const uint64_t triangles = key.indexCount / 3;
    // The largest file a tree of these triangles can take; anything longer is refused unread.
    const uint64_t limit = sizeof(Header) + sizeof(Settings) + 2 * triangles * sizeof(btQuantizedBvhNode) +
                           2 * triangles * sizeof(btBvhSubtreeInfo);
    File::ReadResult read = File::Read(path.string(), limit);
    switch (read.status) {
        case File::ReadResult::Status::Read: break;
        case File::ReadResult::Status::Missing: return nullptr;
        case File::ReadResult::Status::NotRegular: return fault(read.reason);
        case File::ReadResult::Status::TooLarge: return fault("not the size its header gives");
        default: return fault("unreadable (" + read.reason + ")");
    }
    const std::string& bytes = read.text;
    Header header{};
    if (bytes.size() < sizeof header) return fault("cut short");
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return fault("not a kept tree");
    // Another Bullet may lay trees out or build them differently: not damage.
    if (header.bulletVersion != BT_BULLET_VERSION || header.nodeSize != sizeof(btQuantizedBvhNode)) return nullptr;
    if (header.vertexCount != key.vertexCount || header.indexCount != key.indexCount || header.meshHash != key.hash)
        return fault("for other triangles");
    if (header.nodeCount > 2 * triangles || header.subtreeCount > header.nodeCount ||
        bytes.size() != sizeof header + sizeof(Settings) + header.nodeCount * sizeof(btQuantizedBvhNode) +
                            header.subtreeCount * sizeof(btBvhSubtreeInfo))
        return fault("not the size its header gives");
    Settings settings{};
    std::vector<btQuantizedBvhNode> nodes(header.nodeCount);
    std::vector<btBvhSubtreeInfo> subtrees(header.subtreeCount);
    const char* at = bytes.data() + sizeof header;
    const auto take = [&](void* into, size_t size) {
        if (size > 0) std::memcpy(into, at, size);
        at += size;
    };
    take(&settings, sizeof settings);
    take(nodes.data(), nodes.size() * sizeof nodes[0]);
    take(subtrees.data(), subtrees.size() * sizeof subtrees[0]);
    uint64_t hash = Hash(&settings, sizeof settings);
    hash = Hash(nodes.data(), nodes.size() * sizeof nodes[0], hash);
    hash = Hash(subtrees.data(), subtrees.size() * sizeof subtrees[0], hash);
    if (hash != header.bodyHash) return fault("damaged");
    std::string wrong = Checked(settings, nodes.data(), static_cast<int64_t>(nodes.size()), subtrees.data(),
                                static_cast<int64_t>(subtrees.size()), triangles);
    if (!wrong.empty()) return fault("wrong: " + wrong);
    auto tree = std::make_unique<KeptTree>();
    tree->Fill(settings, nodes.data(), static_cast<int>(nodes.size()), subtrees.data(), static_cast<int>(subtrees.size()));
    wrong = Proved(*tree, vertices, indices);
    if (!wrong.empty()) return fault("wrong: " + wrong);
    return tree;
}

void TreeCache::Store(const MeshKey& key, const btOptimizedBvh& tree, std::string& warning) {
    if (key.file.empty()) return;
    const std::filesystem::path folder = key.file.parent_path();
    // Said once: a folder that cannot be written to refuses every tree alike.
    static std::atomic_flag told;
    const auto fault = [&](const std::string& why) {
        if (!told.test_and_set()) warning = "physics: cannot keep a tree in " + folder.string() + ": " + why;
    };
    const Settings settings = KeptTree::SettingsOf(tree);
    const auto& nodes = KeptTree::NodesOf(tree);
    const auto& subtrees = KeptTree::SubtreesOf(tree);
    const size_t nodeBytes = static_cast<size_t>(nodes.size()) * sizeof(btQuantizedBvhNode);
    const size_t subtreeBytes = static_cast<size_t>(subtrees.size()) * sizeof(btBvhSubtreeInfo);
    const void* nodeData = nodes.size() > 0 ? static_cast<const void*>(&nodes[0]) : nullptr;
    const void* subtreeData = subtrees.size() > 0 ? static_cast<const void*>(&subtrees[0]) : nullptr;

    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.bulletVersion = BT_BULLET_VERSION;
    header.nodeSize = sizeof(btQuantizedBvhNode);
    header.vertexCount = key.vertexCount;
    header.indexCount = key.indexCount;
    header.meshHash = key.hash;
    header.nodeCount = static_cast<uint64_t>(nodes.size());
    header.subtreeCount = static_cast<uint64_t>(subtrees.size());
    header.bodyHash = Hash(subtreeData, subtreeBytes, Hash(nodeData, nodeBytes, Hash(&settings, sizeof settings)));

    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) return fault(failed.message());
    // Written aside and renamed over, so a run reading it meanwhile, or another run writing the
    // same tree, never sees half a file.
    const std::filesystem::path& path = key.file;
    // Named for this run and this write, and made where nothing stood.
    static std::atomic<uint64_t> writes;
    const std::string temporary = path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(writes++);
    OpenedFile out = OpenedFile::Open(temporary, OpenedFile::Access::CreateNew);
    if (!out) return fault("cannot create " + temporary + ": " + out.reason());
    const bool written = out.Write(&header, sizeof header) && out.Write(&settings, sizeof settings) &&
                         out.Write(nodeData, nodeBytes) && out.Write(subtreeData, subtreeBytes) && out.Close();
    if (!written) {
        std::filesystem::remove(temporary, failed);
        return fault("cannot write " + temporary + ": " + out.reason());
    }
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        std::filesystem::remove(temporary, failed);
        fault(failed.message());
    }
}
