#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// Collects vertices and triangles for procedural meshes.
class MeshBuilder {
public:
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    // Vertices in clockwise order seen from the side the triangle faces.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners clockwise seen from the front (e.g. top-left, top-right, bottom-right, bottom-left).
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // A flat quad facing normal; corners clockwise seen from the front.
    void AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const glm::vec3& normal);
    std::shared_ptr<Mesh> Build();

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};
