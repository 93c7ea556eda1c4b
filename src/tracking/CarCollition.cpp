#include "tracking/CarCollition.h"

#include "platform/core/GameObject.h"
#include "vehicle/Car.h"

void CarCollition::Awake() {
    if (!gameObject().GetComponent<Car>()) gameObject().AddComponent<Car>();
}
