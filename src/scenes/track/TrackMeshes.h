#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>

// The low-poly pieces of a track that need more than one primitive. Tinted meshes carry their
// colours per vertex and are drawn with a white material.
struct TrackMeshes {
    // A box of `size` in bands across its x axis, alternating `a` and `b`, a first.
    static std::shared_ptr<Mesh> StripedBox(const glm::vec3& size, int bands, const glm::vec4& a, const glm::vec4& b);
    // A coin standing on its edge, facing along z.
    static std::shared_ptr<Mesh> Coin(float radius, float thickness);
    // A chevron sign facing along -z, pointing toward +x.
    static std::shared_ptr<Mesh> Chevron(float size);
    // A fan's rotor in the xy plane, turning about z.
    static std::shared_ptr<Mesh> Rotor(float radius, int blades);
    // A tree standing on its origin, tinted.
    static std::shared_ptr<Mesh> Tree(float height);
};
