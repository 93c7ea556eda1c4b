#pragma once

#include "platform/render/Material.h"

#include <memory>

// The shared materials of a track. Meshes that carry their colours in vertex tints (markings,
// trees, trap stripes) are drawn with `tinted`, a white material.
struct TrackPalette {
    std::shared_ptr<Material> asphalt;
    std::shared_ptr<Material> wall;
    std::shared_ptr<Material> verge;
    std::shared_ptr<Material> terrain;
    std::shared_ptr<Material> trap;
    std::shared_ptr<Material> frame;
    std::shared_ptr<Material> coin;
    std::shared_ptr<Material> ventBlades;
    std::shared_ptr<Material> tinted;

    static TrackPalette Make();
};
