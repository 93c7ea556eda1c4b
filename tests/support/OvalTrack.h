#pragma once

#include "platform/core/Math.h"
#include "platform/physics/CollisionMesh.h"

#include <cmath>
#include <cstdint>

// A flat oval of two straights joined by half circles, centred on the origin, shared by the
// driving tests and the physics benchmark so both measure the same road.
struct OvalTrack {
    float radius = 45.0f;
    float straight = 100.0f;

    float Length() const { return 2.0f * (straight + Math::PI * radius); }

    // The point `s` metres along the centre line, starting on the +x straight heading +z.
    Vector3 CentreLine(float s) const {
        const float arc = Math::PI * radius;
        const float half = straight / 2.0f;
        s = Math::Repeat(s, Length());
        if (s < straight) return {radius, 0, -half + s};
        if ((s -= straight) < arc) return {radius * std::cos(s / radius), 0, half + radius * std::sin(s / radius)};
        if ((s -= arc) < straight) return {-radius, 0, half - s};
        s -= straight;
        return {-radius * std::cos(s / radius), 0, -half - radius * std::sin(s / radius)};
    }

    // The oval whose centre line is `length` metres round.
    static OvalTrack OfLength(float length, float radius = 45.0f) {
        return {radius, (length - 2.0f * Math::PI * radius) / 2.0f};
    }
};

// Flat ground of square cells at y = 0, reaching `half` metres each way from the origin.
inline CollisionMesh FlatGridMesh(float half, float cell) {
    CollisionMesh mesh;
    const int n = static_cast<int>(std::ceil(2.0f * half / cell));
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) mesh.vertices.push_back({-half + x * cell, 0.0f, -half + z * cell});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const auto a = static_cast<uint32_t>(z * (n + 1) + x);
            const uint32_t b = a + 1, c = a + static_cast<uint32_t>(n + 1), d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}
