#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/MeshPart.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>

// Low-poly primitives, centred on the origin unless said otherwise. Sizes in metres.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    // Axis along y; wheels turn it onto its side.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
    static std::shared_ptr<Mesh> Sphere(float radius, int rings = 12, int segments = 16);
    // Lying in the xz plane, facing up.
    static std::shared_ptr<Mesh> Plane(float width, float depth);

    // A strip of the given width following path (a road): its top surface passes through the
    // points, facing ups[i] at point i. Thickness above 0 closes it into a slab below the
    // surface. Fewer than two points give an empty mesh; ups must match path in size.
    // Texture v runs along the path in metres, u across it.
    static std::shared_ptr<Mesh> Ribbon(std::span<const glm::vec3> path, float width,
                                        std::span<const glm::vec3> ups, float thickness = 0.0f);
    static std::shared_ptr<Mesh> Ribbon(std::span<const glm::vec3> path, float width,
                                        const glm::vec3& up = {0.0f, 1.0f, 0.0f}, float thickness = 0.0f);
    // A closed wall standing on path (road borders), visible from both sides.
    static std::shared_ptr<Mesh> Wall(std::span<const glm::vec3> path, float height, float thickness,
                                      const glm::vec3& up = {0.0f, 1.0f, 0.0f});

    // Merges parts into one mesh, so a car body built from boxes costs one draw call.
    static std::shared_ptr<Mesh> Combine(std::span<const MeshPart> parts);
};
