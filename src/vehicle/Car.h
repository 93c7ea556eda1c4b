#pragma once

#include "platform/core/Component.h"

// Marks the root object of a car: the finish line looks for it on whatever touches it.
class Car : public Behaviour<Car> {};
