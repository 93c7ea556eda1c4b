#pragma once

#include "scenes/level/LevelData.h"
#include "scenes/track/BuiltTrack.h"

#include "platform/render/Mesh.h"

#include <memory>

class Scene;
struct TrackPalette;

// What a track shows besides what the race touches: the grass verges beside the walls with
// their trees, the terrain far below, the vents and arrow signs of the level, the finish
// gantry, the sky and the sun. Only the terrain is solid: a car thrown over a wall falls
// through the verge, as it would off an open edge.
struct TrackScenery {
    // Below the lowest road by more than the fall check's reach, so a car lying there is
    // always taken for fallen.
    static constexpr float kTerrainDrop = 55.0f;
    static constexpr float kVergeWidth = 9.0f;

    static void Build(Scene& scene, const LevelData& level, const TrackPalette& palette, BuiltTrack& built);
    // Lane lines on the road, tinted: dashes down the middle, solid lines at the edges and a
    // chequered band at the finish.
    // Made when first drawn.
    static std::shared_ptr<Mesh> Markings(const LevelData& level);

private:
    static std::shared_ptr<Mesh> Markings(const RouteSpline& route, float roadWidth, float finish);
};
