#pragma once

#include "platform/core/Math.h"

// Where something stands, given against the route, and the world pose the loader resolved
// from it. Boxes placed this way are centred on the point.
struct RoutePlace {
    float at = 0.0f;      // metres along the route from its first point
    float offset = 0.0f;  // metres to the right of the centre line
    float height = 0.0f;  // metres above the road surface, along the road's up
    float yaw = 0.0f;     // degrees turned right from the route's direction

    Vector3 position;
    Quaternion rotation;  // forward along the route (turned by yaw), up off the road surface
};
