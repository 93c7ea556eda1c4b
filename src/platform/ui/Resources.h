#pragma once

#include "platform/ui/Sprite.h"

#include <string>

// Pictures shipped with the game, addressed like "CarImages/sport_1": a PNG of that name under
// the assets folder. Each file is read once and shared.
struct Resources {
    // An empty sprite, with the file and the fault logged, when the picture is missing or broken.
    static Sprite LoadSprite(const std::string& path);
};
