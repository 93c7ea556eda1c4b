#pragma once

#include "platform/ui/Sprite.h"

#include <string>

// One panel of our own advertising: what the game has to offer, drawn by the interface toolkit.
struct HouseAdvert {
    std::string title;
    std::string detail;
    Sprite picture;
};
