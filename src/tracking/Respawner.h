#pragma once

#include "platform/core/Component.h"

// Carried by every car: the respawn logic that puts fallen, flipped or trap-hit cars back on
// the track hangs off this component.
class Respawner : public Behaviour<Respawner> {};
