#pragma once

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>

// Search trees of triangle meshes kept on disk between runs. Building the road's and the walls'
// trees is most of a level's load; a tree read back is the very tree Bullet builds from those
// triangles, so a race goes the same either way. A file is trusted only when its stamp, its
// mesh and its checksum match and every node points inside the tree.
namespace TreeCache {

// Where the trees are kept; empty (the start-up state) keeps none.
void SetFolder(const std::filesystem::path& folder);
std::filesystem::path Folder();

// The tree kept for these triangles, or empty: none kept, or its file is damaged, when
// `warning` names the file and the fault.
std::unique_ptr<btOptimizedBvh> Load(std::span<const btScalar> vertices, std::span<const int> indices, std::string& warning);
// Keeps `tree`, built from these triangles, for later runs; `warning` says why it could not.
void Store(std::span<const btScalar> vertices, std::span<const int> indices, const btOptimizedBvh& tree,
           std::string& warning);

// The file a mesh's tree is kept in.
std::filesystem::path FileFor(std::span<const btScalar> vertices, std::span<const int> indices);

}  // namespace TreeCache
