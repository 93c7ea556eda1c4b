#pragma once

#include "platform/core/Math.h"

#include <vector>

class SceneObject;
class Scene;

// "Map_v1": the scenery every race level shares, far around the track: hills and trees on
// the horizon. Registered as a named template; each level brings it in through its Level.
struct SharedMap {
    static constexpr const char* kName = "Map_v1";

    // A hill: an ellipsoid about `centre` with these half-sizes along x, y and z.
    struct Hill {
        Vector3 centre;
        Vector3 radii;
        // Whether the segment from `a` to `b` comes inside the hill.
        bool Crosses(const Vector3& a, const Vector3& b) const;
    };
    // The hills stand beyond the furthest any level's road goes from the origin.
    static std::vector<Hill> Hills();

    static void Register();
    static SceneObject* Build(Scene& scene);
};
