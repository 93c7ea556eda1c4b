#include "scenes/CarBlock.h"

#include "platform/render/MeshBuilder.h"

namespace {

// How far a pane stands off its face, enough to win the depth test at a distance.
constexpr float kPaneLift = 0.012f;

// Corner indices of each face: top-left, top-right, bottom-right, bottom-left seen from outside.
using Quad = std::array<int, 4>;
constexpr std::array<Quad, 6> kFaces{{
    {6, 7, 3, 2},  // front
    {4, 5, 1, 0},  // rear
    {5, 6, 2, 1},  // right
    {7, 4, 0, 3},  // left
    {7, 6, 5, 4},  // top
    {0, 1, 2, 3},  // bottom
}};

// Outward normal of a clockwise quad; the diagonals stay sound when a face narrows to a trapezoid.
glm::vec3 Normal(const glm::vec3& tl, const glm::vec3& tr, const glm::vec3& br, const glm::vec3& bl) {
    return glm::normalize(glm::cross(br - tl, bl - tr));
}

}  // namespace

CarBlock CarBlock::Box(float width, float bottom, float top, float rear, float front) {
    return {width, width, bottom, top, top, front, rear, front, rear};
}

std::array<glm::vec3, 8> CarBlock::Corners() const {
    const float b = width * 0.5f;
    const float t = topWidth * 0.5f;
    return {{
        {-b, bottom, rear},
        {b, bottom, rear},
        {b, bottom, front},
        {-b, bottom, front},
        {-t, topAtRear, topRear},
        {t, topAtRear, topRear},
        {t, topAtFront, topFront},
        {-t, topAtFront, topFront},
    }};
}

std::shared_ptr<Mesh> CarBlock::Build() const {
    const std::array<glm::vec3, 8> c = Corners();
    MeshBuilder builder;
    for (const Quad& f : kFaces) {
        const glm::vec3 &tl = c[f[0]], &tr = c[f[1]], &br = c[f[2]], &bl = c[f[3]];
        builder.AddFlatQuad(tl, tr, br, bl, Normal(tl, tr, br, bl));
    }
    return builder.Build();
}

std::shared_ptr<Mesh> CarBlock::Pane(Face face, float u0, float u1, float v0, float v1) const {
    const std::array<glm::vec3, 8> c = Corners();
    const Quad& f = kFaces[static_cast<size_t>(face)];
    const glm::vec3 &tl = c[f[0]], &tr = c[f[1]], &br = c[f[2]], &bl = c[f[3]];
    const glm::vec3 normal = Normal(tl, tr, br, bl);
    const auto at = [&](float u, float v) {
        const glm::vec3 top = tl + (tr - tl) * u;
        const glm::vec3 low = bl + (br - bl) * u;
        return low + (top - low) * v + normal * kPaneLift;
    };
    MeshBuilder builder;
    builder.AddFlatQuad(at(u0, v1), at(u1, v1), at(u1, v0), at(u0, v0), normal);
    return builder.Build();
}
