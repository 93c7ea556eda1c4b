#pragma once

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

// Search trees of triangle meshes kept on disk between runs. Building the road's and the walls'
// trees is most of a level's load; a tree read back is the very tree Bullet builds from those
// triangles, so a race goes the same either way. A file is trusted only when its stamp, its
// mesh and its checksum match, every node points inside the tree and every box holds what is
// below it.
namespace TreeCache {

// Where the trees are kept; empty (the start-up state) keeps none.
void SetFolder(const std::filesystem::path& folder);
std::filesystem::path Folder();

// What names a mesh's tree, worked out once from its triangles: a hash of them, their counts
// and the file. The file is empty when no folder is set, and then nothing is hashed.
struct MeshKey {
    uint64_t hash = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    std::filesystem::path file;
};
MeshKey KeyOf(std::span<const btScalar> vertices, std::span<const int> indices);

// The tree kept for these triangles, or empty: none kept, or its file is damaged or does not
// prove itself against the triangles, when `warning` names the file and the fault. Only a
// regular file is read, and no more of it than a tree of these triangles can take.
std::unique_ptr<btOptimizedBvh> Load(const MeshKey& key, std::span<const btScalar> vertices, std::span<const int> indices,
                                     std::string& warning);
// Keeps `tree`, built from these triangles, for later runs; `warning` says why it could not.
void Store(const MeshKey& key, const btOptimizedBvh& tree, std::string& warning);

}  // namespace TreeCache
