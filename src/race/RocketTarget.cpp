/*
 * Picks a rocket's target in one pass over plain records, without touching the scene.
 */
#include "race/RocketTarget.h"

int RocketTarget::Choose(const std::vector<Car>& cars, float playerProgress, const Vector3& from) {
    int chosen = -1;
    float chosenDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        const Car& car = cars[i];
        if (!car.bot || !car.isTarget || car.progress <= playerProgress) continue;
        const float distance = Vector3::Distance(from, car.position);
        // Candidates at distances 30, 20, 20 leave the second chosen: an equal distance does not
        // replace it.
        if (chosen >= 0 && distance >= chosenDistance) continue;
        chosen = i;
        chosenDistance = distance;
    }
    return chosen;
}
