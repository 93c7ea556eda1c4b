#pragma once

#include <cstddef>

// Which of the garage's controls show for the car in front: an owned car is painted, upgraded
// and raced, one not owned is offered for sale, and an arrow shows only where there is a car to
// browse to.
struct GarageButtons {
    bool buy = false;
    bool select = false;
    bool paint = false;
    bool upgrades = false;
    bool previous = false;
    bool next = false;

    static GarageButtons For(bool owned, int carIndex, std::size_t carCount);
};
