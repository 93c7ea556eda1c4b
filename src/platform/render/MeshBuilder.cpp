/*
 * Gathers vertices and index triples and hands them to a Mesh. The indices AddVertex returns tie
 * the two together; they are range-checked only when Build constructs the mesh.
 */
#include "platform/render/MeshBuilder.h"

std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                              const glm::vec3& normal) {
    // C++ leaves open in which order these four vertices are added, but each index stays with its
    // corner, so the winding holds.
    AddQuad(AddVertex(a, normal, {0.0f, 1.0f}), AddVertex(b, normal, {1.0f, 1.0f}),
            AddVertex(c, normal, {1.0f, 0.0f}), AddVertex(d, normal, {0.0f, 0.0f}));
}

// Moves the arrays out, so use a builder for one mesh only.
std::shared_ptr<Mesh> MeshBuilder::Build() {
    return std::make_shared<Mesh>(std::move(positions_), std::move(normals_), std::move(uvs_), std::move(indices_));
}
