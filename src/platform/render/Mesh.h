#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/DrawOrder.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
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
    // A mesh made the first time anything asks for its triangles: scenery that only the eye
    // needs costs a headless run nothing.
    static std::shared_ptr<Mesh> Deferred(std::function<std::shared_ptr<Mesh>()> make);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<glm::vec3>& positions() const { return Made().positions_; }
    const std::vector<glm::vec3>& normals() const { return Made().normals_; }
    const std::vector<glm::vec2>& uvs() const { return Made().uvs_; }
    const std::vector<glm::vec4>& colors() const { return Made().colors_; }
    const std::vector<std::uint32_t>& indices() const { return Made().indices_; }
    std::size_t triangleCount() const { return indices().size() / 3; }
    const Bounds& bounds() const { return Made().bounds_; }
    // When it was made: the renderer's grouping key.
    std::uint64_t drawOrder() const { return drawOrder_; }

private:
    friend struct GlAccess;

    explicit Mesh(std::function<std::shared_ptr<Mesh>()> make);
    const Mesh& Made() const {
        if (make_) Make();
        return *this;
    }
    void Make() const;

    std::uint64_t drawOrder_ = NextDrawOrder();
    mutable std::function<std::shared_ptr<Mesh>()> make_;
    mutable std::vector<glm::vec3> positions_;
    mutable std::vector<glm::vec3> normals_;
    mutable std::vector<glm::vec2> uvs_;
    mutable std::vector<glm::vec4> colors_;
    mutable std::vector<std::uint32_t> indices_;
    mutable Bounds bounds_;
    mutable std::unique_ptr<GlMesh> gpu_;
};
