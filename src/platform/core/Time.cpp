/*
 * Puts the whole frame clock back to its starting values, dropping any pause holds still counted.
 */
#include "platform/core/Time.h"

void Time::Reset() {
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    smoothedDeltaTime = 0.0f;
    time = 0.0;
    fixedTime = 0.0;
    unscaledTime = 0.0;
    realTime = 0.0;
    frameCount = 0;
    pauseHolds = 0;
    fixedStepFraction = 0.0f;
}
