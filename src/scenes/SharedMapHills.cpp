#include "scenes/SharedMap.h"
#include "platform/core/PortableMath.h"

#include <algorithm>
#include <cmath>

// The hills' layout apart from the scene that shows them: the level check reads it too, and
// the fuzzed level parser links it without the scene model.
namespace {
constexpr int kHills = 28;
// The furthest road of the shipped levels is 2570 m from the origin; the widest hill reaches
// 610 m in from its centre, so the ring keeps every road and finish view clear of the hills.
constexpr float kRingRadius = 3400.0f;
}  // namespace

std::vector<SharedMap::Hill> SharedMap::Hills() {
    // Fixed layout, not the run's random stream: the map looks the same in every race.
    std::vector<Hill> hills;
    for (int i = 0; i < kHills; ++i) {
        const float angle = static_cast<float>(i) / kHills * 2.0f * Math::PI;
        const float wobble = Portable::Sin(static_cast<float>(i) * 2.3f);
        const float size = 260.0f + 120.0f * std::fabs(wobble);
        hills.push_back({{Portable::Sin(angle) * kRingRadius * (1.0f + 0.08f * wobble), -60.0f, Portable::Cos(angle) * kRingRadius},
                         {size * 1.6f, size * 0.7f, size}});
    }
    return hills;
}

bool SharedMap::Hill::Crosses(const Vector3& a, const Vector3& b) const {
    // In the hill's own units it is the unit sphere: find the nearest point of the segment.
    const glm::vec3 p = (glm::vec3(a) - glm::vec3(centre)) / glm::vec3(radii);
    const glm::vec3 q = (glm::vec3(b) - glm::vec3(centre)) / glm::vec3(radii);
    const glm::vec3 d = q - p;
    const float length = glm::dot(d, d);
    const float t = length > 0.0f ? std::clamp(-glm::dot(p, d) / length, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 nearest = p + d * t;
    return glm::dot(nearest, nearest) < 1.0f;
}
