#include "track/TrapCycle.h"

void TrapCycle::OnEnable() {
    StartCoroutine(Cycle());
}

void TrapCycle::OnDisable() {
    StopAllCoroutines();
}

void TrapCycle::Restart() {
    StopAllCoroutines();
    StartCoroutine(Cycle());
}
