#pragma once

#include "platform/core/Object.h"

#include <vector>

class SceneObject;
struct CarCatalog;
struct CarModel;

// Car models to look at, not to drive: the race cars' bodies and wheels, standing on the
// ground at the parent's origin, each with its own paint and its model's CarStats, no physics.
struct ShowroomCars {
    struct Models {
        std::vector<Ref<SceneObject>> cars;
        std::vector<Ref<SceneObject>> uniqueCars;
    };

    // An inactive child of `parent` per model, named like it: the ordinary models, then the
    // reward models.
    static Models Build(SceneObject& parent, const CarCatalog& catalog);
    static SceneObject* Build(SceneObject& parent, const CarModel& model);
};
