/*
 * Checks and owns a mesh's vertex data, or puts off producing it until it is first asked for. A
 * deferred mesh starts with only a callback; the data accessors go through Made, which has Make
 * fill the same fields a direct mesh has from the start.
 */
#include "platform/render/Mesh.h"

#include "platform/render/gl/GlMesh.h"

#include <stdexcept>
#include <string>
#include <utility>

Mesh::Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
           std::vector<std::uint32_t> indices, std::vector<glm::vec4> colors)
    : positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      colors_(std::move(colors)),
      indices_(std::move(indices)) {
    // The parameters are empty by now, so the checks read the members.
    const std::size_t count = positions_.size();
    if (normals_.size() != count || (!uvs_.empty() && uvs_.size() != count) ||
        (!colors_.empty() && colors_.size() != count)) {
        throw std::invalid_argument("Mesh: normals, uvs and colors must match the " + std::to_string(count) +
                                    " positions");
    }
    if (indices_.size() % 3 != 0) throw std::invalid_argument("Mesh: index count is not a multiple of 3");
    for (std::uint32_t index : indices_) {
        if (index >= count) {
            throw std::invalid_argument("Mesh: index " + std::to_string(index) + " out of range (" +
                                        std::to_string(count) + " vertices)");
        }
    }
    if (count > 0) {
        // Seeded from a real vertex, as starting from zero would pull the origin into the box. A
        // mesh without vertices keeps the zero box.
        bounds_.min = bounds_.max = positions_[0];
        for (const glm::vec3& p : positions_) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
}

Mesh::Mesh(std::function<std::shared_ptr<Mesh>()> make) : make_(std::move(make)) {}

std::shared_ptr<Mesh> Mesh::Deferred(std::function<std::shared_ptr<Mesh>()> make) {
    return std::shared_ptr<Mesh>(new Mesh(std::move(make)));
}

void Mesh::Make() const {
    // Clears the callback before calling it, so it runs once even if it returns null, which leaves
    // the mesh empty.
    const std::shared_ptr<Mesh> made = std::exchange(make_, nullptr)();
    if (!made) return;
    // The result may itself be deferred.
    made->Made();
    bounds_ = made->bounds_;
    // Another owner still holds the result, so its data is copied; otherwise it is about to be
    // destroyed and can be emptied.
    if (made.use_count() > 1) {
        positions_ = made->positions_;
        normals_ = made->normals_;
        uvs_ = made->uvs_;
        colors_ = made->colors_;
        indices_ = made->indices_;
        return;
    }
    positions_ = std::move(made->positions_);
    normals_ = std::move(made->normals_);
    uvs_ = std::move(made->uvs_);
    colors_ = std::move(made->colors_);
    indices_ = std::move(made->indices_);
}

// Defined here, where GlMesh is a complete type that unique_ptr can delete.
Mesh::~Mesh() = default;
