/*
 * Builds the road slab and its side walls by sampling the route's frames and handing the resulting
 * paths to MeshFactory. The slab covers the whole length, while the walls are made one stretch at
 * a time from what the open edges leave on each side, then merged into a single mesh.
 */
#include "scenes/level/RoadGeometry.h"

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshPart.h"

#include <algorithm>
#include <cmath>

namespace {

// Distances from `from` to `to` at most kStep apart, both ends included.
std::vector<float> Stations(float from, float to) {
    std::vector<float> stations;
    // At least one step, so a very short stretch still gets both ends; 5 m gives 3 steps of about
    // 1.67 m.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / RoadGeometry::kStep)));
    for (int i = 0; i <= steps; ++i) stations.push_back(from + (to - from) * static_cast<float>(i) / steps);
    return stations;
}

bool Opens(const LevelData::OpenEdge& edge, RoadSide side) { return edge.side == RoadSide::Both || edge.side == side; }

}  // namespace

std::shared_ptr<Mesh> RoadGeometry::Surface(const LevelData& level) {
    std::vector<glm::vec3> path;
    std::vector<glm::vec3> ups;
    for (const float s : Stations(0.0f, level.route.length())) {
        const RouteFrame frame = level.route.FrameAt(s);
        path.push_back(frame.point);
        ups.push_back(frame.up);
    }
    return MeshFactory::Ribbon(path, level.roadWidth, ups, level.roadThickness);
}

std::shared_ptr<Mesh> RoadGeometry::Walls(const LevelData& level) {
    std::vector<MeshPart> parts;
    for (const RoadSide side : {RoadSide::Left, RoadSide::Right}) {
        // The path is the wall's middle: a 10 m road with 0.4 m walls puts it 5.2 m out, inner
        // face at 5 m.
        const float across = (side == RoadSide::Left ? -1.0f : 1.0f) * (level.roadWidth + level.wallThickness) * 0.5f;
        for (const auto& [from, to] : WalledStretches(level, side)) {
            std::vector<glm::vec3> path;
            for (const float s : Stations(from, to)) {
                const RouteFrame frame = level.route.FrameAt(s);
                path.push_back(glm::vec3(frame.point) + glm::vec3(frame.right) * across);
            }
            parts.push_back({MeshFactory::Wall(path, level.wallHeight, level.wallThickness)});
        }
    }
    return MeshFactory::Combine(parts);
}

std::vector<std::pair<float, float>> RoadGeometry::WalledStretches(const LevelData& level, RoadSide side) {
    std::vector<std::pair<float, float>> open;
    for (const LevelData::OpenEdge& edge : level.openEdges) {
        if (Opens(edge, side)) open.emplace_back(edge.from, edge.to);
    }
    // The sweep below needs the edges in order of their start.
    std::sort(open.begin(), open.end());

    std::vector<std::pair<float, float>> walled;
    float from = 0.0f;
    for (const auto& [start, end] : open) {
        if (start > from) walled.emplace_back(from, start);
        // The maximum keeps a nested edge from moving the sweep back: openings 10–50 and 20–30 on
        // a 100 m road leave walls at 0–10 and 50–100.
        from = std::max(from, end);
    }
    if (from < level.route.length()) walled.emplace_back(from, level.route.length());
    return walled;
}
