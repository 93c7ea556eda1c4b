/*
 * Generates vertices and triangles for simple shapes and for strips swept along a path, and merges
 * finished meshes into one. The shape functions feed corners to a local MeshBuilder and return
 * what it builds. Both ribbon forms and the wall go through Extrude, which takes one cross-section
 * frame per path point from Frames and joins neighbouring frames with quads. Faces are wound
 * clockwise seen from outside in left-handed axes, and a new shape has to keep that order or
 * culling hides it. Combine works on the arrays of existing meshes instead.
 */
#include "platform/render/MeshFactory.h"

#include "platform/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The frame of a path point: where the cross-section sits and which way it faces.
struct PathFrame {
    glm::vec3 point;
    glm::vec3 right;  // scaled so the strip keeps its width across both neighbouring segments
    // Unit length, unlike right, and perpendicular to both right and the path direction.
    glm::vec3 normal;
    float distance;  // along the path, for texture v
};

// Points closer than a millionth of a unit give the fallback, since dividing by a length near zero
// would yield NaN or a meaningless direction.
glm::vec3 Direction(const glm::vec3& from, const glm::vec3& to, const glm::vec3& fallback) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : fallback;
}

// Needs at least two points and one up vector per point; with fewer points the unsigned count - 2
// would wrap around. Extrude checks the point count first.
std::vector<PathFrame> Frames(std::span<const glm::vec3> path, std::span<const glm::vec3> ups) {
    const std::size_t count = path.size();
    std::vector<glm::vec3> segments(count - 1);
    glm::vec3 last{0.0f, 0.0f, 1.0f};
    // A repeated point has no direction of its own, so its segment inherits the one before.
    // Repeats at the very start take +z.
    for (std::size_t i = 0; i + 1 < count; ++i) last = segments[i] = Direction(path[i], path[i + 1], last);

    std::vector<PathFrame> frames(count);
    float distance = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // An end point touches one segment, so before and after are the same there: 4 points have
        // segments 0 to 2, and point 3 uses segment 2 twice.
        const glm::vec3 before = segments[i == 0 ? 0 : i - 1];
        const glm::vec3 after = segments[std::min(i, count - 2)];
        // The sum of two unit directions points midway between them. Where the path doubles
        // straight back the sum is zero and the outgoing direction is used.
        const glm::vec3 tangent = Direction(glm::vec3(0.0f), before + after, after);
        // Left-handed: up × forward points right.
        const glm::vec3 right = glm::normalize(glm::cross(ups[i], tangent));
        // Sharp corners would pinch the strip; past 60° the mitre stops growing.
        const float mitre = 1.0f / std::max(glm::dot(tangent, after), 0.5f);
        if (i > 0) distance += glm::length(path[i] - path[i - 1]);
        // The dot product in mitre is the cosine of half the turn: a 90° corner gives 1 / 0.707,
        // about 1.41 times the width, and the floor of 0.5 caps the stretch at 2. The normal is
        // rebuilt from tangent and right because ups[i] may lean along the path.
        frames[i] = {path[i], right * mitre, glm::normalize(glm::cross(tangent, right)), distance};
    }
    return frames;
}

// Extrudes the rectangle [-halfWidth, halfWidth] × [bottom, top] (across × up) along the path.
// A non-solid extrusion is only the top face.
std::shared_ptr<Mesh> Extrude(std::span<const glm::vec3> path, std::span<const glm::vec3> ups, float halfWidth,
                              float top, float bottom, bool solid) {
    MeshBuilder builder;
    if (path.size() < 2) return builder.Build();
    const std::vector<PathFrame> frames = Frames(path, ups);

    // Cross-section corners clockwise seen looking along the path: left-top, right-top,
    // right-bottom, left-bottom. Each side runs from one corner to the next.
    const auto corner = [&](const PathFrame& f, int c) {
        const float across = (c == 0 || c == 3) ? -halfWidth : halfWidth;
        const float up = c < 2 ? top : bottom;
        return f.point + f.right * across + f.normal * up;
    };
    const int sides = solid ? 4 : 1;
    for (int side = 0; side < sides; ++side) {
        const int c0 = side;
        // The modulo closes the loop: side 3 runs from corner 3 back to corner 0.
        const int c1 = (side + 1) % 4;
        // Each side adds its own vertices even though sides share corner positions, because a
        // vertex holds one normal and the edges must stay hard.
        std::vector<std::uint32_t> first(frames.size());
        std::vector<std::uint32_t> second(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const PathFrame& f = frames[i];
            const glm::vec3 across = glm::normalize(f.right);
            // Indexed by side, so the order must follow the corner numbering: top, right, bottom,
            // left.
            const std::array<glm::vec3, 4> outward{f.normal, across, -f.normal, -across};
            first[i] = builder.AddVertex(corner(f, c0), outward[side], {0.0f, f.distance});
            second[i] = builder.AddVertex(corner(f, c1), outward[side], {1.0f, f.distance});
        }
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            // On the top face this is far left, far right, near right, near left: clockwise from
            // above.
            builder.AddQuad(first[i + 1], second[i + 1], second[i], first[i]);
        }
    }
    if (solid) {
        const PathFrame& start = frames.front();
        const PathFrame& end = frames.back();
        const glm::vec3 forward = glm::normalize(glm::cross(start.right, start.normal));
        builder.AddFlatQuad(corner(start, 0), corner(start, 1), corner(start, 2), corner(start, 3), -forward);
        const glm::vec3 endForward = glm::normalize(glm::cross(end.right, end.normal));
        // Seen from beyond the end, left and right trade places, so the corners go in mirrored
        // order to stay clockwise.
        builder.AddFlatQuad(corner(end, 1), corner(end, 0), corner(end, 3), corner(end, 2), endForward);
    }
    return builder.Build();
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    MeshBuilder builder;
    const glm::vec3 half = size * 0.5f;
    // Each face: its outward normal and the direction that is up when looking at it.
    const std::array<std::pair<glm::vec3, glm::vec3>, 6> faces{{
        {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, -1}},
    }};
    for (const auto& [normal, up] : faces) {
        // Left-handed: seen from outside, right is normal × up.
        const glm::vec3 right = glm::cross(normal, up);
        // The axes are unit vectors along x, y or z, so multiplying by half keeps just that axis's
        // extent. For size (2, 4, 6) the +x face has n = (1, 0, 0), r = (0, 0, 3) and u = (0, 2,
        // 0), and its first corner is (1, 2, -3).
        const glm::vec3 n = normal * half;
        const glm::vec3 r = right * half;
        const glm::vec3 u = up * half;
        builder.AddFlatQuad(n - r + u, n + r + u, n + r - u, n - r - u, normal);
    }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    MeshBuilder builder;
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    // One column more than there are segments: the last stands where the first does but has u = 1
    // instead of 0, so the texture does not run backwards across the last quad.
    std::vector<std::uint32_t> top(segments + 1);
    std::vector<std::uint32_t> bottom(segments + 1);
    for (int j = 0; j <= segments; ++j) {
        const float u = static_cast<float>(j) / segments;
        const float angle = u * glm::two_pi<float>();
        const glm::vec3 normal{std::cos(angle), 0.0f, std::sin(angle)};
        top[j] = builder.AddVertex(normal * radius + glm::vec3(0, half, 0), normal, {u, 1.0f});
        bottom[j] = builder.AddVertex(normal * radius - glm::vec3(0, half, 0), normal, {u, 0.0f});
    }
    // Growing angle moves right seen from outside.
    for (int j = 0; j < segments; ++j) builder.AddQuad(top[j], top[j + 1], bottom[j + 1], bottom[j]);

    // The caps repeat the rim positions, since they need vertical normals where the side has
    // outward ones.
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 normal{0.0f, side, 0.0f};
        const std::uint32_t center = builder.AddVertex({0.0f, half * side, 0.0f}, normal, {0.5f, 0.5f});
        std::vector<std::uint32_t> rim(segments + 1);
        for (int j = 0; j <= segments; ++j) {
            const float angle = static_cast<float>(j) / segments * glm::two_pi<float>();
            const glm::vec2 c{std::cos(angle), std::sin(angle)};
            // Maps the circle from -1..1 to 0..1, so angle 0 lands at (1, 0.5) in the texture.
            rim[j] = builder.AddVertex({c.x * radius, half * side, c.y * radius}, normal, c * 0.5f + 0.5f);
        }
        for (int j = 0; j < segments; ++j) {
            // Growing angle turns the opposite way seen from below, so the bottom cap swaps its
            // rim vertices.
            if (side > 0) {
                builder.AddTriangle(center, rim[j + 1], rim[j]);
            } else {
                builder.AddTriangle(center, rim[j], rim[j + 1]);
            }
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int rings, int segments) {
    MeshBuilder builder;
    // With a single ring both conditions in the triangle loop would fail and nothing would be
    // drawn.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    std::vector<std::uint32_t> grid;
    grid.reserve(static_cast<std::size_t>(rings + 1) * (segments + 1));
    for (int i = 0; i <= rings; ++i) {
        const float polar = static_cast<float>(i) / rings * glm::pi<float>();
        for (int j = 0; j <= segments; ++j) {
            const float azimuth = static_cast<float>(j) / segments * glm::two_pi<float>();
            const glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth)};
            grid.push_back(builder.AddVertex(normal * radius, normal,
                                             {static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / rings}));
        }
    }
    const auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(i) * (segments + 1) + j]; };
    // Rings go down from the north pole, segments go right seen from outside; the pole rows
    // need one triangle per cell.
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // In the top row at(i, j) and at(i, j + 1) are both the pole, so this triangle would
            // have no area; the next one is left out of the bottom row for the same reason. 12
            // rings and 16 segments give 2 × 16 × 11 = 352 triangles.
            if (i > 0) builder.AddTriangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
            if (i + 1 < rings) builder.AddTriangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth) {
    MeshBuilder builder;
    const float x = width * 0.5f;
    const float z = depth * 0.5f;
    builder.AddFlatQuad({-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {0, 1, 0});
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Ribbon(std::span<const glm::vec3> path, float width,
                                          std::span<const glm::vec3> ups, float thickness) {
    // Frames reads ups by path index, so a shorter list would be read past its end.
    if (ups.size() != path.size()) {
        throw std::invalid_argument("MeshFactory::Ribbon: " + std::to_string(ups.size()) + " up vectors for " +
                                    std::to_string(path.size()) + " path points");
    }
    // The top sits at 0, so the path lies on the surface and thickness grows downwards. Zero or
    // negative thickness leaves the top face alone.
    return Extrude(path, ups, width * 0.5f, 0.0f, -thickness, thickness > 0.0f);
}

std::shared_ptr<Mesh> MeshFactory::Ribbon(std::span<const glm::vec3> path, float width, const glm::vec3& up,
                                          float thickness) {
    const std::vector<glm::vec3> ups(path.size(), up);
    return Ribbon(path, width, ups, thickness);
}

std::shared_ptr<Mesh> MeshFactory::Wall(std::span<const glm::vec3> path, float height, float thickness,
                                        const glm::vec3& up) {
    const std::vector<glm::vec3> ups(path.size(), up);
    // The path runs along the middle of the wall's base, with half the thickness to each side.
    return Extrude(path, ups, thickness * 0.5f, height, 0.0f, true);
}

std::shared_ptr<Mesh> MeshFactory::Combine(std::span<const MeshPart> parts) {
    // Colours are all or nothing: one tinted or coloured part gives every vertex of the result an
    // entry, otherwise the array stays empty. Each part must have a mesh.
    const bool colored = std::any_of(parts.begin(), parts.end(), [](const MeshPart& p) {
        return p.color.has_value() || !p.mesh->colors().empty();
    });
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    for (const MeshPart& part : parts) {
        const Mesh& mesh = *part.mesh;
        // Taken before this part's vertices are appended: after a first part of 24 vertices, the
        // next one's index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(positions.size());
        // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by
        // 2 turns (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched slope (2, -1,
        // 0). The transform must be invertible, so no axis may be scaled to 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        const glm::vec4 tint = part.color.value_or(glm::vec4(1.0f));
        for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
            positions.push_back(glm::vec3(part.transform * glm::vec4(mesh.positions()[i], 1.0f)));
            normals.push_back(glm::normalize(normalMatrix * mesh.normals()[i]));
            uvs.push_back(mesh.uvs().empty() ? glm::vec2(0.0f) : mesh.uvs()[i]);
            if (colored) colors.push_back(tint * (mesh.colors().empty() ? glm::vec4(1.0f) : mesh.colors()[i]));
        }
        // A mirroring transform turns clockwise into anticlockwise; swap back so culling holds.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        // Comparing t + 2 with the size, rather than subtracting from it, keeps an empty list from
        // wrapping around; leftover indices short of a triangle are dropped.
        for (std::size_t t = 0; t + 2 < mesh.indices().size(); t += 3) {
            const std::uint32_t a = mesh.indices()[t];
            const std::uint32_t b = mesh.indices()[t + 1];
            const std::uint32_t c = mesh.indices()[t + 2];
            indices.insert(indices.end(), {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
        }
    }
    return std::make_shared<Mesh>(std::move(positions), std::move(normals), std::move(uvs), std::move(indices),
                                  std::move(colors));
}
