#pragma once

#include "platform/ui/Sprite.h"

#include <string>

// The pictures of the cars, shipped as "CarImages/" + the car's id (a shop id or a unique
// car's), made by `racer --offscreen --capture-car-images`.
struct CarImages {
    static constexpr const char* kFolder = "CarImages/";

    // A plain file name: not empty, no path separator, not "." or "..", nothing that could
    // climb out of the pictures' folder or name another file.
    static bool IsPlainName(const std::string& id);
    // The car's picture; the placeholder when the id is refused (logged, never turned into a
    // path) or the picture is missing or broken.
    static Sprite Load(const std::string& id);
    // A neutral card with a car's silhouette, named "placeholder".
    static Sprite Placeholder();
};
