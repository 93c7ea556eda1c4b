#pragma once

#include "platform/core/Component.h"

// Marker on the unique reward cars; nothing reads the flag.
class UniqueCarController : public Behaviour<UniqueCarController> {
public:
    bool isInList = false;
};
