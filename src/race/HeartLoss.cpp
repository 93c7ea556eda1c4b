/*
 * Both kinds of loss end in Take, which stops at zero and latches the lost race; only Bump heeds
 * the grace.
 */
#include "race/HeartLoss.h"

#include <algorithm>

HeartLoss::Outcome HeartLoss::Bump(int& hearts, double now) {
    // A bump at 10.0 opens a grace in which 11.4 is free and 11.5 counts.
    if (raceLost_ || (graceStarted_ && now < graceUntil_)) return Outcome::Nothing;
    graceStarted_ = true;
    graceUntil_ = now + kGrace;
    return Take(hearts, 1);
}

HeartLoss::Outcome HeartLoss::InstantFail(int& hearts) {
    if (raceLost_) return Outcome::Nothing;
    return Take(hearts, std::max(hearts, 1));
}

HeartLoss::Outcome HeartLoss::Take(int& hearts, int taken) {
    hearts = std::max(hearts - taken, 0);
    if (hearts > 0) return Outcome::HeartLost;
    raceLost_ = true;
    return Outcome::RaceLost;
}
