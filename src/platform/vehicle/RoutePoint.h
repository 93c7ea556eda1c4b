#pragma once

#include "platform/core/Math.h"

// A place on a route and the unit direction the route runs there.
struct RoutePoint {
    Vector3 position;
    Vector3 direction;
};
