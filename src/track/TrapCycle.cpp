/*
 * Starts Cycle on enabling; Restart stops the old pass before starting another.
 */
#include "track/TrapCycle.h"

void TrapCycle::OnEnable() {
    StartRoutine(Cycle());
}

void TrapCycle::OnDisable() {
    StopAllRoutines();
}

void TrapCycle::Restart() {
    StopAllRoutines();
    StartRoutine(Cycle());
}
