#pragma once

#include "platform/core/Math.h"

#include <vector>

// Which car a rocket goes for: of the bots still racing and ahead of the player on the route,
// the one nearest to where the choice is made from; the earlier in the list on a tie.
class RocketTarget {
public:
    struct Car {
        bool bot;
        // Still racing: a bot that has finished is no target.
        bool isTarget;
        // Distance along the route.
        float progress;
        Vector3 position;
    };
    // The index of the chosen car in `cars`, or -1 when none is ahead of `playerProgress`.
    static int Choose(const std::vector<Car>& cars, float playerProgress, const Vector3& from);
};
