#pragma once

#include "platform/core/Component.h"

// Marks a car that nitro can boost; it carries no behaviour of its own.
class CarSpeedBooster final : public Behaviour<CarSpeedBooster> {};
