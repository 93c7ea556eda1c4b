#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

class Collider;

struct CollitionRecord {
    CollitionRecord(float time, Ref<Collider> collider) : colTime(time), c(std::move(collider)) {}
    float colTime;
    Ref<Collider> c;
};

// On a car: gives it the Car marker the finish line looks for, and carries its id.
class CarCollition : public Behaviour<CarCollition> {
public:
    std::vector<CollitionRecord> history;
    std::string id;

    void Awake() override;
};
