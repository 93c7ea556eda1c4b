#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <vector>

// Places one clone of a car template at each of its positions.
class CarsInstanciate : public Behaviour<CarsInstanciate> {
public:
    std::vector<Ref<Transform>> carsPos;
    Ref<SceneObject> cars;

    void Start() override;
};
