#pragma once

#include <string>

// What a loader is asked for: one advert of the placement with this ad unit identifier.
struct AdRequest {
    std::string adUnitId;
};
