/*
 * Makes the opaque flat-coloured materials of a track. Each Make() call creates new ones, so
 * meshes share a material only when they draw from the same palette or a copy of it.
 */
#include "scenes/track/TrackPalette.h"

namespace {
std::shared_ptr<Material> Paint(float r, float g, float b) {
    return std::make_shared<Material>(Material{{r, g, b, 1.0f}, nullptr});
}
}  // namespace

TrackPalette TrackPalette::Make() {
    return {
        .asphalt = Paint(0.27f, 0.28f, 0.31f),
        .wall = Paint(0.86f, 0.2f, 0.16f),
        .verge = Paint(0.36f, 0.62f, 0.3f),
        .terrain = Paint(0.3f, 0.5f, 0.32f),
        .trap = Paint(0.98f, 0.75f, 0.1f),
        .frame = Paint(0.45f, 0.47f, 0.52f),
        .coin = Paint(1.0f, 0.8f, 0.15f),
        .ventBlades = Paint(0.8f, 0.84f, 0.9f),
        .tinted = Paint(1.0f, 1.0f, 1.0f),
    };
}
