/*
 * Derives each button's visibility from ownership and position alone: with three cars, index 0
 * shows just the next arrow, index 2 just the previous one, and -1 neither.
 */
#include "garage/GarageButtons.h"

GarageButtons GarageButtons::For(bool owned, int carIndex, std::size_t carCount) {
    return {.buy = !owned,
            .select = owned,
            .paint = owned,
            .upgrades = owned,
            .previous = carIndex > 0,
            .next = carIndex >= 0 && static_cast<std::size_t>(carIndex) + 1 < carCount};
}
