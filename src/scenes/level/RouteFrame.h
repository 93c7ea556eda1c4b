#pragma once

#include "platform/core/Math.h"

// The road's local axes at one point of a route. Right stays level (the road is not banked),
// so on a climb only forward and up tilt.
struct RouteFrame {
    Vector3 point;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
};
