#pragma once

#include "platform/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class GlMesh;

// Triangle mesh kept on the CPU and uploaded on its first draw, so meshes can be built
// headless and shared (std::shared_ptr<Mesh>) by any number of renderers.
// Triangles are wound clockwise seen from outside, the front face of our left-handed world.
class Mesh {
public:
    // normals must match positions one to one; uvs and colors may be empty (0 and white).
    // Throws std::invalid_argument on mismatched sizes or an index out of range.
    Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
         std::vector<std::uint32_t> indices, std::vector<glm::vec4> colors = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }

private:
    friend struct GlAccess;

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    mutable std::unique_ptr<GlMesh> gpu_;
};
