/*
 * Changes one global physics setting once, when the object starts.
 */
#include "vehicle/LensFlareBlocker.h"

#include "platform/physics/Physics.h"

void LensFlareBlocker::Start() { Physics::SetQueriesHitTriggers(false); }
