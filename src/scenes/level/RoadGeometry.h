#pragma once

#include "scenes/level/LevelData.h"

#include "platform/render/Mesh.h"

#include <memory>
#include <utility>
#include <vector>

// Triangles of a level's road, built from its route alone. The meshes serve both the renderer
// and a static mesh collider (positions() and indices()), all in world space.
class RoadGeometry {
public:
    static constexpr float kStep = 2.0f;  // metres between cross-sections

    // The road as a slab: its top surface runs through the route, roadWidth wide, with
    // roadThickness of skirt below so it reads as solid from the side. For the tag "Ground".
    static std::shared_ptr<Mesh> Surface(const LevelData& level);
    // The walls of the walled stretches, standing on the surface with their inner faces at
    // ±roadWidth / 2, wallHeight tall and wallThickness thick. For the tag "Border".
    static std::shared_ptr<Mesh> Walls(const LevelData& level);

    // The [from, to] stretches of one side (Left or Right) that carry a wall: the whole road
    // less the open edges on that side.
    static std::vector<std::pair<float, float>> WalledStretches(const LevelData& level, RoadSide side);
};
