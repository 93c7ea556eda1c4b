/*
 * Assembles small track props from boxes, cylinders and spheres. Each builder lists its primitives
 * as parts, each with a matrix and an optional colour, and merges them into one mesh so that a
 * prop needs a single renderer. Parts with a colour need a white material to show it truly; those
 * without leave the colour to the material.
 */
#include "scenes/track/TrackMeshes.h"

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshPart.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {
glm::mat4 At(const glm::vec3& position) { return glm::translate(glm::mat4(1.0f), position); }
// Moves after turning: the part spins about its own centre first and then goes to `position`, so
// the angle never shifts where it ends up.
glm::mat4 Turned(const glm::vec3& position, float degrees, const glm::vec3& axis) {
    return glm::rotate(At(position), glm::radians(degrees), axis);
}
}  // namespace

std::shared_ptr<Mesh> TrackMeshes::StripedBox(const glm::vec3& size, int bands, const glm::vec4& a,
                                              const glm::vec4& b) {
    // Needs at least one band, as the width is divided by the count. A 10 m box in 5 bands gets 2
    // m pieces centred at -4, -2, 0, 2 and 4; an odd count starts and ends with `a`.
    const float band = size.x / static_cast<float>(bands);
    const std::shared_ptr<const Mesh> piece = MeshFactory::Box({band, size.y, size.z});
    std::vector<MeshPart> parts;
    for (int i = 0; i < bands; ++i) {
        const float x = -0.5f * size.x + (static_cast<float>(i) + 0.5f) * band;
        parts.push_back({piece, At({x, 0.0f, 0.0f}), i % 2 == 0 ? a : b});
    }
    return MeshFactory::Combine(parts);
}

std::shared_ptr<Mesh> TrackMeshes::Coin(float radius, float thickness) {
    // The quarter turn about x lays the cylinder's axis along z, which stands the disc on its
    // edge.
    const MeshPart disc{MeshFactory::Cylinder(radius, thickness, 20), Turned({}, 90.0f, {1, 0, 0}), std::nullopt};
    return MeshFactory::Combine({&disc, 1});
}

std::shared_ptr<Mesh> TrackMeshes::Chevron(float size) {
    // Two bars meeting at the tip on the right, on a dark board.
    const glm::vec4 board{0.12f, 0.12f, 0.14f, 1.0f};
    const glm::vec4 arrow{1.0f, 1.0f, 1.0f, 1.0f};
    const float bar = size * 0.62f;
    // The strokes reach from -0.05 to +0.01 of `size` in z and the board's front lies at +0.005,
    // so they stand out from the board and their backs sink into it, leaving no gap.
    const std::shared_ptr<const Mesh> stroke = MeshFactory::Box({bar, size * 0.18f, size * 0.06f});
    const std::vector<MeshPart> parts{
        {MeshFactory::Box({size * 1.1f, size * 1.1f, size * 0.05f}), At({0, 0, size * 0.03f}), board},
        {stroke, Turned({0.0f, size * 0.2f, -size * 0.02f}, -45.0f, {0, 0, 1}), arrow},
        {stroke, Turned({0.0f, -size * 0.2f, -size * 0.02f}, 45.0f, {0, 0, 1}), arrow},
    };
    return MeshFactory::Combine(parts);
}

std::shared_ptr<Mesh> TrackMeshes::Rotor(float radius, int blades) {
    std::vector<MeshPart> parts{{MeshFactory::Cylinder(radius * 0.18f, radius * 0.3f, 12),
                                 Turned({}, 90.0f, {1, 0, 0}), std::nullopt}};
    const std::shared_ptr<const Mesh> blade = MeshFactory::Box({radius * 0.32f, radius, radius * 0.06f});
    for (int i = 0; i < blades; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(blades);
        // Read the steps from last to first: the blade is pitched 20° about its length, pushed out
        // so that it runs from the hub's centre to `radius`, then swung to its angle. Five blades
        // stand 72° apart.
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(angle), {0, 0, 1});
        m = glm::translate(m, {0.0f, radius * 0.5f, 0.0f});
        m = glm::rotate(m, glm::radians(20.0f), {0, 1, 0});
        parts.push_back({blade, m, std::nullopt});
    }
    return MeshFactory::Combine(parts);
}

std::shared_ptr<Mesh> TrackMeshes::Tree(float height) {
    const glm::vec4 bark{0.42f, 0.3f, 0.2f, 1.0f};
    const glm::vec4 leaves{0.2f, 0.48f, 0.22f, 1.0f};
    const glm::vec4 lighter{0.3f, 0.58f, 0.26f, 1.0f};
    const float trunk = height * 0.4f;
    const float crown = height * 0.3f;
    // At height 1 the trunk ends at 0.4, but the big sphere starts at 0.31 and so hides the
    // trunk's top. The small sphere tops out at 1.06, slightly above the nominal height.
    const std::vector<MeshPart> parts{
        {MeshFactory::Cylinder(height * 0.05f, trunk, 6), At({0.0f, trunk * 0.5f, 0.0f}), bark},
        {MeshFactory::Sphere(crown, 5, 7), At({0.0f, trunk + crown * 0.7f, 0.0f}), leaves},
        {MeshFactory::Sphere(crown * 0.7f, 4, 6), At({crown * 0.3f, trunk + crown * 1.5f, crown * 0.2f}), lighter},
    };
    return MeshFactory::Combine(parts);
}
