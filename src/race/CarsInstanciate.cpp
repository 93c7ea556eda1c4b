/*
 * Spawns the clones once at start, unrotated whatever their position objects' headings.
 */
#include "race/CarsInstanciate.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void CarsInstanciate::Start() {
    for (const Ref<Transform>& pos : carsPos) Instantiate(*cars, pos->position(), Quaternion::identity);
}
